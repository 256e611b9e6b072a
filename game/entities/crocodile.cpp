// The crocodile's walk, pause and dash, the balls it eats, its hits and its end.
#include "game/entities/crocodile.h"

#include "game/core/world_controller.h"
#include "game/entities/enemy_motion.h"
#include "game/entities/golf_ball.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/ui/progress_bar.h"
#include "game/util/collider_extension.h"
#include "game/util/vector2_extension.h"
#include "runtime/anim/animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

// Moves a crocodile in an endless cycle and handles what hits it. MovementRoutine walks a short
// leg, pauses, and dashes if the golfer is in range, then begins again. The physics callbacks work
// beside it: a collision during a dash raises a flag that the routine reads to end the dash, and a
// ball in flight leads to TakeDamage. When health runs out the crocodile is removed from the
// world's count and returned to the pool. Disabling stops the routine, and the next enabling
// restores full health and starts a new one.
constexpr double kPauseSeconds = 1;
constexpr int32_t kLegTries = 100;
constexpr float kLegLength = 8;

}  // namespace

void Crocodile::Describe(runtime::TypeBuilder<Crocodile>& type) {
  type.Base<PooledObject>()
      .Field("_maxHealth", &Crocodile::_maxHealth)
      .Min(1)
      .Field("_walkSpeed", &Crocodile::_walkSpeed)
      .Min(0)
      .Field("_dashSpeed", &Crocodile::_dashSpeed)
      .Min(0)
      .Field("_dashRange", &Crocodile::_dashRange)
      .Min(0)
      .Field("_dashDuration", &Crocodile::_dashDuration)
      .Min(0)
      .Field("_centerPoint", &Crocodile::_centerPoint)
      .Field("_healthBar", &Crocodile::_healthBar)
      .Property("IsDead", &Crocodile::IsDead)
      .Property("CurrentHealth", &Crocodile::CurrentHealth)
      .Property("IsDashing", &Crocodile::IsDashing)
      .Property("Destination", &Crocodile::Destination)
      .Operation("TakeDamage", &Crocodile::TakeDamage);
}

void Crocodile::Awake() {
  _rigidbody2D = Object().GetComponent<runtime::Rigidbody2D>();
  _animator = Object().GetComponent<runtime::Animator>();
  if (ProgressBar* bar = _healthBar.Get()) {
    // The bar's starting x scale is read once and passed to each Face call, so turning works from
    // a fixed value and not from whatever the scale is by then.
    _healthBarTransform = bar->Object().Handle();
    _healthBarScale = bar->Object().GetTransform().LocalScale().x;
  }
}

// The pool wakes every crocodile once while it builds the pool; that first enabling must not start a walk.
void Crocodile::Start() {
  if (_didStart) return;
  _didStart = true;
  ResetCrocodile();
}

void Crocodile::OnEnable() {
  // This is the restart for a crocodile taken from the pool again; before Start has run the flag
  // is still false and nothing happens.
  if (_didStart) ResetCrocodile();
}

void Crocodile::OnDisable() {
  // Without this stop, the next ResetCrocodile could leave two movement loops steering one body.
  StopAllRoutines();
  _isDashing = false;
  _didCollideWithPlayerDuringDash = false;
}

void Crocodile::ResetCrocodile() {
  _currentHealth = _maxHealth;
  EnemyMotion::ResetHealthBar(_healthBar.Get(), _healthBarTransform.Get(), _maxHealth);
  // The routine may have been stopped in mid-walk or mid-dash with Move or Run still set, so both
  // are cleared before the idle state plays.
  if (runtime::Animator* animator = _animator.Get()) {
    animator->SetBool("Move", false);
    animator->SetBool("Run", false);
    animator->Play("Crocodile_Idle");
  }
  StartRoutine(MovementRoutine());
}

runtime::Routine Crocodile::MovementRoutine() {
  for (;;) {
    WorldController* world = WorldController::Instance();
    runtime::Rigidbody2D* body = _rigidbody2D.Get();
    // This ends the movement until the next ResetCrocodile, as nothing else starts the routine.
    if (world == nullptr || body == nullptr) co_return;
    // The end of a dash loops back here without waiting, so both flags are down before the next
    // leg begins.
    _isDashing = false;
    _didCollideWithPlayerDuringDash = false;
    // Short legs: the first random spot closer than 8, or the last one drawn.
    const runtime::Vec2 at = body->Position();
    // From (0, 0) a draw of (6, 6) is 8.49 away and is rejected, while (5, 6) is 7.81 away and is
    // taken. The limit on tries keeps an unlucky run of draws from holding up the frame; the last
    // draw then stands, however far it is.
    for (int32_t i = 0; i < kLegTries; ++i) {
      destination_ = world->GetRandomPosition().XY();
      if ((destination_ - at).Length() < kLegLength) break;
    }
    if (runtime::Animator* animator = _animator.Get()) animator->SetBool("Move", true);
    // One turn is enough, because the destination stays fixed for the whole leg.
    EnemyMotion::Face(Object(), _healthBarTransform.Get(), _healthBarScale, destination_.x);
    while (!EnemyMotion::Arrived(*body, destination_)) {
      EnemyMotion::StepTowards(*body, destination_, _walkSpeed, runtime::Time::DeltaTime());
      co_await runtime::NextFrame{};
    }
    if (runtime::Animator* animator = _animator.Get()) animator->SetBool("Move", false);
    co_await runtime::WaitSeconds{kPauseSeconds};

    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) continue;
    // The golfer's position is taken once, after the pause. Moving away later does not bend the
    // dash, so it can be dodged.
    destination_ = player->Transform().Position().XY();
    // A golfer exactly at the range is out of reach, so a range of 0 means that the crocodile
    // never dashes.
    if ((destination_ - body->Position()).Length() >= _dashRange) continue;

    // The dash, written here because a routine never awaits another.
    _isDashing = true;
    const runtime::Vec2 direction = Vector2Extension::DirectionOrZero(destination_ - body->Position());
    if (runtime::Animator* animator = _animator.Get()) animator->SetBool("Run", true);
    EnemyMotion::Face(Object(), _healthBarTransform.Get(), _healthBarScale, destination_.x);
    // Each pair holds a lower bound in x and an upper bound in y, for the horizontal and the
    // vertical extent of the field.
    const runtime::Vec2 width = world->WorldWidth();
    const runtime::Vec2 height = world->WorldHeight();
    float dashTime = 0;
    // Time ends the dash, not arrival, so it may run past the golfer's old position. At speed 10
    // for 0.5 seconds it covers about 5 units.
    while (dashTime < _dashDuration) {
      const float deltaTime = runtime::Time::DeltaTime();
      const runtime::Vec2 next = body->Position() + direction * (_dashSpeed * deltaTime);
      // The edge of the field ends the dash where the crocodile stands.
      if (next.x < width.x || next.x > width.y || next.y < height.x || next.y > height.y) break;
      body->MovePosition(next);
      // Position alone drives the dash; speed picked up from a contact would otherwise add to it.
      body->SetVelocity({});
      dashTime += deltaTime;
      // OnCollisionEnter2D raises this flag while the routine is waiting, so the step of the
      // current frame is still made before the dash ends.
      if (_didCollideWithPlayerDuringDash) break;
      co_await runtime::NextFrame{};
    }
    if (runtime::Animator* animator = _animator.Get()) animator->SetBool("Run", false);
  }
}

void Crocodile::TakeDamage(int32_t damage) {
  // The guard also makes sure that one life is taken off the world's count once, even if several
  // hits land together.
  if (_currentHealth <= 0) return;
  if (runtime::Animator* animator = _animator.Get()) animator->SetTrigger("Hit");
  if (PoolController* pool = PoolController::Instance()) {
    const runtime::GameObject* center = _centerPoint.Get();
    pool->PlayParticleSystemAtLocation(PoolController::EffectType::EnemyHitLarge,
                                       (center != nullptr ? *center : Object()).GetTransform().Position());
  }
  // Health may drop below zero: 1 health and 2 damage leave -1, which is why death is tested as
  // zero or less.
  _currentHealth -= damage;
  if (ProgressBar* bar = _healthBar.Get()) bar->ReduceProgressBarAmount(static_cast<float>(damage));
  if (_currentHealth > 0) return;
  if (WorldController* world = WorldController::Instance()) world->RemoveCrocodile();
  if (PoolController* pool = PoolController::Instance()) pool->ReturnPooledObject(_objectType, &Object());
}

void Crocodile::OnTriggerEnter2D(runtime::Collider2D& other) {
  GolfBall* ball = FindOnCollider<GolfBall>(other);
  // A ball that is already disabled is ignored, so it cannot hurt the crocodile or be eaten a
  // second time.
  if (ball == nullptr || !ball->IsActiveAndEnabled() || IsDead()) return;
  // The shot is judged before the ball is returned below, while its state is still that of the
  // hit.
  if (ball->IsShooting()) {
    TakeDamage(1);
  } else if (PoolController* pool = PoolController::Instance()) {
    // A ball lying on the field is eaten.
    pool->PlayParticleSystemAtLocation(PoolController::EffectType::GolfBallDestroy,
                                       ball->Object().GetTransform().Position());
  }
  // The ball leaves play in both cases, whether it did damage or was eaten.
  ball->ReturnToPool();
}

void Crocodile::OnCollisionEnter2D(const runtime::Collision2D& collision) {
  // Bumping into the golfer during a walk or a pause does not count.
  if (!_isDashing || collision.collider == nullptr) return;
  if (FindOnCollider<PlayerController>(*collision.collider) != nullptr) _didCollideWithPlayerDuringDash = true;
}

FAIRWAY_REGISTER_COMPONENT(Crocodile);

}  // namespace game
