// The flying golf bag of the bag skill: spins along a straight flight and drives, hurts or breaks what it meets
// until its live time is over.
#pragma once

#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/physics/contact_listener.h"

namespace runtime {
class Rigidbody2D;
}

namespace game {

class GolfBag : public PooledObject, public runtime::ContactListener {
 public:
  GolfBag() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<GolfBag>& type);

  void Setup() override {}
  void ReturnToPool() override {}
  // Points the bag along the direction and throws it; a direction of length 1e-5 or less leaves it still.
  void Shoot(runtime::Vec2 direction);

  runtime::Vec2 MovementDirection() const { return _movementDirection; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTriggerEnter2D(runtime::Collider2D& other) override;

 private:
  runtime::Routine LiveTime();

  float _movementSpeed = 0;
  float _rotationSpeed = 0;
  float _liveTime = 0;
  runtime::Vec2 _movementDirection;
  runtime::Handle<runtime::Rigidbody2D> _rigidbody2D;
};

}  // namespace game
