// The swing's projectile: flies straight for its live time, driving golf balls, hurting enemies and breaking bushes.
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

class PlayerAttack : public PooledObject, public runtime::ContactListener {
 public:
  static void Describe(runtime::TypeBuilder<PlayerAttack>& type);

  void Setup() override {}
  void ReturnToPool() override {}
  // Points the projectile along the direction and sends it off; a direction shorter than 1e-5 leaves it still.
  void Shoot(runtime::Vec2 direction);

  runtime::Vec2 MovementDirection() const { return _movementDirection; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(runtime::Collider2D& other) override;

 private:
  runtime::Routine LiveTime();

  float _movementSpeed = 0;
  float _liveTime = 0;
  runtime::Vec2 _movementDirection;
  runtime::Handle<runtime::Rigidbody2D> _rigidbody2D;
};

}  // namespace game
