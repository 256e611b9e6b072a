// A golf ball: rolls in from where it was placed, rests, flies straight once shot and leaves after its live time.
//
// A ball leaving play (its live time, resting off the field, a goose, a crocodile, a flag, an egg, a state change
// clearing the pools) lowers the spawner's live ball count exactly once, on its way back into the pool: whoever
// removes a ball only returns it and never touches the count.
#pragma once

#include <cstdint>

#include "game/pool/pooled_object.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace runtime

namespace game {

class GolfBall : public PooledObject {
 public:
  // The playfield a resting ball must lie within; a ball that comes to rest beyond it is taken away.
  static constexpr float kFieldHalfWidth = 12;
  static constexpr float kFieldHalfHeight = 9.5f;

  static void Describe(runtime::TypeBuilder<GolfBall>& type);

  // Sends a resting ball flying along the direction. Nothing happens to a ball that is flying already, that has
  // left play (returned earlier in the same frame), or for a direction of (almost) zero length.
  void Shoot(runtime::Vec2 direction);

  // Balls placed by anything but the pattern spawner (the round's first balls) are not in its live count, so their
  // way out must not lower it; a ball is counted from each activation until told otherwise.
  void SetCounted(bool counted) { inPlay_ = counted && IsActiveAndEnabled(); }
  bool IsCounted() const { return inPlay_; }
  // Each activation is a new life of the pooled ball: whoever follows a ball over frames compares this.
  uint32_t Activations() const { return activations_; }
  // Being drawn into a hole; no second flag takes it then.
  bool IsDrawnIn() const { return drawnIn_; }
  void SetDrawnIn() { drawnIn_ = true; }

  bool IsShooting() const { return _isShooting; }
  runtime::Vec2 ShootDirection() const { return _shootDirection; }
  runtime::Transform& Transform() const;
  runtime::Rigidbody2D* Rigidbody2D() const;

  void Setup() override {}
  // Back to the ball pool at once; a ball that is already back is left alone.
  void ReturnToPool() override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  runtime::Routine MoveToWorld();
  runtime::Routine LiveAfterShooting();
  void SetVelocity(runtime::Vec2 velocity);
  void SetTint(runtime::Color color);

  float _movementSpeed = 15;
  float _moveToWorldSpeed = 4;
  runtime::Vec2 _moveToWorldRandomTime{0.5f, 1.5f};
  float _liveTimeAfterShooting = 2;
  bool _isShooting = false;
  runtime::Vec2 _shootDirection;
  runtime::Handle<runtime::SpriteRenderer> _spriteRenderer;
  runtime::Handle<runtime::Rigidbody2D> _rigidbody2D;
  // Set while the ball is on the field and counted, so its way out lowers the live count once.
  bool inPlay_ = false;
  uint32_t activations_ = 0;
  bool drawnIn_ = false;
};

}  // namespace game
