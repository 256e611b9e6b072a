// The golf ball's roll-in, shot, live time and its one way out of play.
#include "game/entities/golf_ball.h"

#include <algorithm>
#include <cmath>

#include "game/audio/audio_controller.h"
#include "game/pool/pool_controller.h"
#include "game/spawner/spawn_controller.h"
#include "game/util/random_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"

namespace game {
namespace {

constexpr float kRollInTargetRadius = 5;
constexpr float kRollSpinDegreesPerSecond = 10 * 57.29578f;
// A shot ball reads as in flight: the palette's sky blue over the white ball keeps its dimples and outline
// readable, where pure blue turned it into a dark blot.
constexpr runtime::Color kShotTint{79.0f / 255, 179.0f / 255, 1, 1};

// Balls placed at the start of a round were never counted, so the count stops at 0 instead of going negative.
void LowerSpawnedGolfBallCount() {
  SpawnController* spawner = SpawnController::Instance();
  if (spawner != nullptr && spawner->SpawnedGolfBallCount() > 0) {
    spawner->SetSpawnedGolfBallCount(spawner->SpawnedGolfBallCount() - 1);
  }
}

runtime::Vec2 PointInsideCircle(float radius) {
  const float angle = Random::Value() * 2 * 3.14159265358979f;
  // The square root spreads the points evenly over the area: a random value of 0.25 gives half the
  // radius, and that inner half holds a quarter of the circle. Without it the points would crowd
  // around the centre.
  const float distance = radius * std::sqrt(Random::Value());
  return {std::cos(angle) * distance, std::sin(angle) * distance};
}

}  // namespace

void GolfBall::Describe(runtime::TypeBuilder<GolfBall>& type) {
  type.Base<PooledObject>()
      .Field("_movementSpeed", &GolfBall::_movementSpeed)
      .Field("_moveToWorldSpeed", &GolfBall::_moveToWorldSpeed)
      .Field("_moveToWorldRandomTime", &GolfBall::_moveToWorldRandomTime)
      .Field("_liveTimeAfterShooting", &GolfBall::_liveTimeAfterShooting)
      .Property("IsShooting", &GolfBall::IsShooting)
      .Property("ShootDirection", &GolfBall::ShootDirection)
      .Operation("ReturnToPool", &GolfBall::ReturnToPool);
}

void GolfBall::Awake() {
  _spriteRenderer = Object().GetComponentInChildren<runtime::SpriteRenderer>(true);
  _rigidbody2D = Object().GetComponent<runtime::Rigidbody2D>();
}

runtime::Transform& GolfBall::Transform() const { return GetTransform(); }

runtime::Rigidbody2D* GolfBall::Rigidbody2D() const { return _rigidbody2D.Get(); }

void GolfBall::OnEnable() {
  inPlay_ = true;
  drawnIn_ = false;
  // Lets a routine that follows the ball over frames, such as the flag's, tell this life from the
  // one before.
  ++activations_;
  StartRoutine(MoveToWorld());
}

void GolfBall::OnDisable() {
  _isShooting = false;
  _shootDirection = {};
  // A roll or live time left running would act on the ball's next life.
  StopAllRoutines();
  SetTint(runtime::Color::White());
  SetVelocity({});
  // Cleared before the count is lowered, so a repeated disable takes nothing off. A ball set as
  // not counted skips this.
  if (inPlay_) {
    inPlay_ = false;
    LowerSpawnedGolfBallCount();
  }
}

void GolfBall::ReturnToPool() {
  if (!IsActiveAndEnabled()) return;
  if (PoolController* pool = PoolController::Instance()) {
    pool->ReturnPooledObject(ObjectType::GolfBall, &Object());
  }
  // Without a pool the ball still has to leave play, or it would stay on the field for ever.
  if (IsActiveAndEnabled()) Object().SetActive(false);
}

runtime::Routine GolfBall::MoveToWorld() {
  const float duration = RandomExtension::RandomValueFromRange(_moveToWorldRandomTime);
  float remaining = duration;
  const runtime::Vec2 target = PointInsideCircle(kRollInTargetRadius);
  const runtime::Vec2 toTarget = target - GetTransform().Position().XY();
  const float length = toTarget.Length();
  const runtime::Vec2 direction = length > 0.00001f ? toTarget / length : runtime::Vec2{};
  float speedFactor = 1;
  while (remaining > 0) {
    SetVelocity(direction * (_moveToWorldSpeed * speedFactor));
    const float deltaTime = runtime::Time::DeltaTime();
    remaining -= deltaTime;
    // Falls from 1 to 0 with the time left: 0.25 s into a roll of 1 s, the default speed of 4
    // becomes 3. The loop is entered only with a duration above 0, so the division holds, and the
    // clamp covers a long frame that overshoots the end.
    speedFactor = std::clamp(remaining / duration, 0.0f, 1.0f);
    runtime::Transform& transform = GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() + kRollSpinDegreesPerSecond * deltaTime);
    if (_isShooting) {
      // A shot during the roll wins: the roll must not slow the flying ball down.
      SetVelocity(_shootDirection * _movementSpeed);
      co_return;
    }
    co_await runtime::NextFrame{};
  }
  // A shot during the last wait leaves the loop without passing the check inside it, so it is
  // tested again before the ball is stopped.
  if (_isShooting) co_return;
  SetVelocity({});
  const runtime::Vec2 at = GetTransform().Position().XY();
  // Tested only once the ball rests, so it may start its roll outside the field. The edge itself
  // belongs to the field: x 12 stays, x 12.1 goes back.
  if (at.x < -kFieldHalfWidth || at.x > kFieldHalfWidth || at.y > kFieldHalfHeight || at.y < -kFieldHalfHeight) {
    ReturnToPool();
  }
}

void GolfBall::Shoot(runtime::Vec2 direction) {
  if (!IsActiveAndEnabled() || _isShooting) return;
  // A squared length of 1e-10 is a length of 1e-5, the same limit as in the division below.
  // Returning here keeps the ball from being marked as shot while it stands still.
  if (direction.SqrLength() < 1e-10f) return;
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::GolfBallHit);
  }
  const float length = direction.Length();
  _shootDirection = length > 0.00001f ? direction / length : runtime::Vec2{};
  SetVelocity(_shootDirection * _movementSpeed);
  // The roll is not stopped here: if it is still running, it sees this flag on its next turn and
  // ends itself.
  _isShooting = true;
  SetTint(kShotTint);
  // Counts from the shot, not from the ball's placement; a flag that draws the ball in stops it.
  StartRoutine(LiveAfterShooting());
}

runtime::Routine GolfBall::LiveAfterShooting() {
  co_await runtime::WaitSeconds{_liveTimeAfterShooting};
  ReturnToPool();
}

void GolfBall::SetVelocity(runtime::Vec2 velocity) {
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity(velocity);
}

void GolfBall::SetTint(runtime::Color color) {
  if (runtime::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetColor(color);
}

FAIRWAY_REGISTER_COMPONENT(GolfBall);

}  // namespace game
