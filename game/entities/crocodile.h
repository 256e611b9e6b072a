// A crocodile: walks in short legs, dashes at the golfer whenever it stops near it, eats golf balls that lie on
// the field, and is hurt by shots, swings and skills until it leaves the field.
#pragma once

#include <cstdint>

#include "game/entities/i_damageable.h"
#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/physics/contact_listener.h"

namespace runtime {
class Animator;
class Rigidbody2D;
}  // namespace runtime

namespace game {

class ProgressBar;

class Crocodile : public PooledObject, public runtime::ContactListener, public IDamageable {
 public:
  static void Describe(runtime::TypeBuilder<Crocodile>& type);

  void Setup() override {}
  void ReturnToPool() override {}
  // A hit on a crocodile that has no health left changes nothing.
  void TakeDamage(int32_t damage) override;

  bool IsDead() const { return _currentHealth <= 0; }
  int32_t CurrentHealth() const { return _currentHealth; }
  bool IsDashing() const { return _isDashing; }
  bool DidCollideWithPlayerDuringDash() const { return _didCollideWithPlayerDuringDash; }
  runtime::Vec2 Destination() const { return destination_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(runtime::Collider2D& other) override;
  void OnCollisionEnter2D(const runtime::Collision2D& collision) override;

 private:
  void ResetCrocodile();
  // Walk legs, pauses and dashes; a dash ends at the field's edge, on touching the golfer or after its longest.
  runtime::Routine MovementRoutine();

  int32_t _maxHealth = 0;
  float _walkSpeed = 0;
  float _dashSpeed = 0;
  float _dashRange = 0;
  float _dashDuration = 0;
  runtime::ObjectHandle _centerPoint;
  runtime::Handle<ProgressBar> _healthBar;
  int32_t _currentHealth = 0;
  bool _isDashing = false;
  bool _didCollideWithPlayerDuringDash = false;
  bool _didStart = false;
  runtime::Handle<runtime::Rigidbody2D> _rigidbody2D;
  runtime::Handle<runtime::Animator> _animator;
  runtime::ObjectHandle _healthBarTransform;
  float _healthBarScale = 1;

  runtime::Vec2 destination_;
};

}  // namespace game
