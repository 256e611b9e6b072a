// A goose: wanders from one random spot to the next, sits a moment at each, lays an egg, and is hurt by shots,
// swings and skills until it leaves the field.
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
class ParticleSystem;
class Rigidbody2D;
}  // namespace runtime

namespace game {

class ProgressBar;

class Goose : public PooledObject, public runtime::ContactListener, public IDamageable {
 public:
  static void Describe(runtime::TypeBuilder<Goose>& type);

  void Setup() override {}
  void ReturnToPool() override {}
  // A hit on a goose that has no health left changes nothing.
  void TakeDamage(int32_t damage) override;

  bool IsDead() const { return _currentHealth <= 0; }
  int32_t CurrentHealth() const { return _currentHealth; }
  runtime::Vec2 Destination() const { return destination_; }
  bool IsSitting() const { return sitting_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter2D(runtime::Collider2D& other) override;

 private:
  void ResetGoose();
  void LayEgg();
  runtime::Routine MovementRoutine();

  int32_t _maxHealth = 0;
  float _movementSpeed = 0;
  runtime::Handle<runtime::ParticleSystem> _sleepEffectParticleSystem;
  runtime::ObjectHandle _centerPoint;
  runtime::Handle<ProgressBar> _healthBar;
  int32_t _currentHealth = 0;
  bool _didStart = false;
  runtime::Handle<runtime::Rigidbody2D> _rigidbody2D;
  runtime::Handle<runtime::Animator> _animator;
  runtime::ObjectHandle _healthBarTransform;
  float _healthBarScale = 1;

  runtime::Vec2 destination_;
  bool sitting_ = false;
};

}  // namespace game
