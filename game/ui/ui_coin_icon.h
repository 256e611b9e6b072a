// A pooled coin picture that flies from where a coin was picked up to the purse on the screen's top bar.
#pragma once

#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/tween/tween.h"

namespace game {

class UICoinFlight;

class UICoinIcon : public PooledObject {
 public:
  static void Describe(runtime::TypeBuilder<UICoinIcon>& type);

  void Setup() override {}
  void ReturnToPool() override;

  // Starts the flight from a point of the overlay canvas (screen pixels); the flight says where it ends.
  void Fly(UICoinFlight& flight, runtime::Vec2 from);
  bool Flying() const { return flying_; }

 protected:
  // Taken off the screen before it lands (a clearing of the pools, the screen going away): its coin still counts.
  void OnDisable() override;

 private:
  void Place(float progress);
  void Land();

  runtime::Handle<UICoinFlight> flight_;
  runtime::Vec2 from_;
  runtime::Tween tween_;
  bool flying_ = false;
};

}  // namespace game
