// A coin: pops out of a broken bush in a short arc, lies still, and pays one coin when the golfer walks over it;
// its icon then flies to the purse on screen.
#pragma once

#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/physics/contact_listener.h"

namespace runtime {
class Rigidbody2D;
}

namespace game {

class Coin : public PooledObject, public runtime::ContactListener {
 public:
  static void Describe(runtime::TypeBuilder<Coin>& type);

  void Setup() override {}
  void ReturnToPool() override {}

  bool IsPopping() const { return static_cast<bool>(popRoutine_); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(runtime::Collider2D& other) override;

 private:
  runtime::Routine SpawnRoutine();
  // Only a coin that pays flies: the tutorial's coins count for the page, not for the purse.
  void FlyToPurse();

  float _spawnDuration = 0;
  runtime::ObjectHandle _indicatorGameObject;
  float _spawnTimer = 0;
  runtime::Handle<runtime::Rigidbody2D> _rigidbody2D;

  runtime::RoutineHandle popRoutine_;
};

}  // namespace game
