// A flag over its hole, placed in the scene: a shot ball that touches it is drawn into the hole and scores.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/physics/contact_listener.h"

namespace runtime {
class ParticleSystem;
}

namespace game {

class GolfBall;

class Flag : public runtime::Component, public runtime::ContactListener {
 public:
  static void Describe(runtime::TypeBuilder<Flag>& type);

  void ShowIndicator(bool active);
  // Balls sunk here since the scene began, for traces and tests.
  int32_t SunkBalls() const { return sunkBalls_; }

 protected:
  void OnTriggerEnter2D(runtime::Collider2D& other) override;

 private:
  // Draws the ball in until it reaches the hole or passes it, whatever the frame time; a ball that left play
  // or was taken anew meanwhile ends the draw without a score.
  runtime::Routine HoleRoutine(runtime::Handle<GolfBall> ball, uint32_t activation);
  void Sink(GolfBall& ball);

  runtime::ObjectHandle _holeTransform;
  runtime::Handle<runtime::ParticleSystem> _confettiParticleSystem;
  runtime::ObjectHandle _indicatorGameObject;

  int32_t sunkBalls_ = 0;
};

}  // namespace game
