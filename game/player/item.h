// A pickup on the field: the golfer walking over it starts its skill, unless a skill runs already.
#pragma once

#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/physics/contact_listener.h"

namespace game {

class Item : public PooledObject, public runtime::ContactListener {
 public:
  static void Describe(runtime::TypeBuilder<Item>& type);

  void Setup() override {}
  void ReturnToPool() override {}
  // The common part of every pickup: sound, buff effect, the tutorial's checkpoint, the world's count and the
  // way back to the pool. Derived items start their skill first.
  virtual void PickUp() = 0;

 protected:
  void OnEnable() override;
  void OnTriggerEnter2D(runtime::Collider2D& other) override;

 private:
  runtime::ObjectHandle _indicatorGameObject;
};

}  // namespace game
