// The goose's walk, rest and egg, its hits and its end.
#include "game/entities/goose.h"

#include "game/core/world_controller.h"
#include "game/entities/enemy_motion.h"
#include "game/entities/golf_ball.h"
#include "game/pool/pool_controller.h"
#include "game/ui/progress_bar.h"
#include "game/util/collider_extension.h"
#include "runtime/anim/animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/fx/particle_system.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

// Drives a goose through an endless round of walking, sitting, standing and laying an egg, and
// takes its hits. Start and each later enabling refill the health and start MovementRoutine;
// disabling stops it. Damage from balls and other attackers meets in TakeDamage, which ends the
// life by telling the world and then returning the goose to the pool.
constexpr double kSitSeconds = 1;
constexpr double kStandSeconds = 1;

}  // namespace

void Goose::Describe(runtime::TypeBuilder<Goose>& type) {
  type.Base<PooledObject>()
      .Field("_maxHealth", &Goose::_maxHealth)
      .Min(1)
      .Field("_movementSpeed", &Goose::_movementSpeed)
      .Min(0)
      .Field("_sleepEffectParticleSystem", &Goose::_sleepEffectParticleSystem)
      .Field("_centerPoint", &Goose::_centerPoint)
      .Field("_healthBar", &Goose::_healthBar)
      .Property("IsDead", &Goose::IsDead)
      .Property("CurrentHealth", &Goose::CurrentHealth)
      .Property("IsSitting", &Goose::IsSitting)
      .Property("Destination", &Goose::Destination)
      .Operation("TakeDamage", &Goose::TakeDamage);
}

void Goose::Awake() {
  _rigidbody2D = Object().GetComponent<runtime::Rigidbody2D>();
  _animator = Object().GetComponent<runtime::Animator>();
  if (ProgressBar* bar = _healthBar.Get()) {
    _healthBarTransform = bar->Object().Handle();
    // Read once, before Face writes a signed scale to the bar; a value read later could be
    // negative and would turn the bar the wrong way.
    _healthBarScale = bar->Object().GetTransform().LocalScale().x;
  }
}

// The pool wakes every goose once while it builds the pool; that first enabling must not start a walk.
void Goose::Start() {
  if (_didStart) return;
  _didStart = true;
  // The first enabling came before _didStart was set and reset nothing, so the first walk begins
  // here; later ones begin in OnEnable.
  ResetGoose();
}

void Goose::OnEnable() {
  if (_didStart) ResetGoose();
}

void Goose::OnDisable() {
  StopAllRoutines();
  // A goose disabled while it sits never reaches the end of its rest in the routine, so the flag
  // and the effect are cleared here.
  sitting_ = false;
  if (runtime::ParticleSystem* effect = _sleepEffectParticleSystem.Get()) effect->Stop();
}

void Goose::ResetGoose() {
  _currentHealth = _maxHealth;
  EnemyMotion::ResetHealthBar(_healthBar.Get(), _healthBarTransform.Get(), _maxHealth);
  // The goose may have left the field in the middle of a walk or a rest, so both flags and the
  // pose are put back before the new walk.
  if (runtime::Animator* animator = _animator.Get()) {
    animator->SetBool("Move", false);
    animator->SetBool("Sit", false);
    animator->Play("Goose_Idle");
  }
  StartRoutine(MovementRoutine());
}

runtime::Routine Goose::MovementRoutine() {
  for (;;) {
    WorldController* world = WorldController::Instance();
    runtime::Rigidbody2D* body = _rigidbody2D.Get();
    // Ends the routine for this life; the next enabling starts a new one.
    if (world == nullptr || body == nullptr) co_return;
    destination_ = world->GetRandomPosition().XY();
    if (runtime::Animator* animator = _animator.Get()) animator->SetBool("Move", true);
    // Once per walk is enough, as the path to the destination is straight.
    EnemyMotion::Face(Object(), _healthBarTransform.Get(), _healthBarScale, destination_.x);
    // Asked again after each wait, so the walk ends by where the body is in the new frame. A
    // destination the goose already stands on skips the walk, and it sits at once.
    while (!EnemyMotion::Arrived(*body, destination_)) {
      EnemyMotion::StepTowards(*body, destination_, _movementSpeed, runtime::Time::DeltaTime());
      co_await runtime::NextFrame{};
    }
    sitting_ = true;
    if (runtime::Animator* animator = _animator.Get()) {
      animator->SetBool("Move", false);
      animator->SetBool("Sit", true);
    }
    if (runtime::ParticleSystem* effect = _sleepEffectParticleSystem.Get()) effect->Play();
    co_await runtime::WaitSeconds{kSitSeconds};
    if (runtime::ParticleSystem* effect = _sleepEffectParticleSystem.Get()) effect->Stop();
    sitting_ = false;
    if (runtime::Animator* animator = _animator.Get()) animator->SetBool("Sit", false);
    co_await runtime::WaitSeconds{kStandSeconds};
    // Comes after both waits, 2 s after arrival. A goose disabled before then lays nothing,
    // because OnDisable stops this routine.
    LayEgg();
  }
}

void Goose::LayEgg() {
  PoolController* pool = PoolController::Instance();
  WorldController* world = WorldController::Instance();
  runtime::GameObject* egg = pool != nullptr ? pool->GetPooledObject(ObjectType::Egg) : nullptr;
  if (egg == nullptr || world == nullptr) return;
  egg->SetParent(world->EnemyContainer());
  // Placed before it is switched on, so the egg never becomes active at its former position.
  egg->GetTransform().SetPosition(Object().GetTransform().Position());
  egg->SetActive(true);
}

void Goose::TakeDamage(int32_t damage) {
  // Also keeps RemoveGoose to one call per life when several hits land together.
  if (_currentHealth <= 0) return;
  if (runtime::Animator* animator = _animator.Get()) animator->SetTrigger("Hit");
  if (PoolController* pool = PoolController::Instance()) {
    const runtime::GameObject* center = _centerPoint.Get();
    pool->PlayParticleSystemAtLocation(PoolController::EffectType::EnemyHit,
                                       (center != nullptr ? *center : Object()).GetTransform().Position());
  }
  // May go below 0: 3 damage on a health of 2 leaves -1, which is why death is tested as 0 or
  // less.
  _currentHealth -= damage;
  if (ProgressBar* bar = _healthBar.Get()) bar->ReduceProgressBarAmount(static_cast<float>(damage));
  if (_currentHealth > 0) return;
  if (WorldController* world = WorldController::Instance()) world->RemoveGoose();
  if (PoolController* pool = PoolController::Instance()) pool->ReturnPooledObject(_objectType, &Object());
}

void Goose::OnTriggerEnter2D(runtime::Collider2D& other) {
  GolfBall* ball = FindOnCollider<GolfBall>(other);
  // A resting ball is no threat to a goose; a ball returned earlier in this delivery is gone already.
  if (ball == nullptr || !ball->IsActiveAndEnabled() || !ball->IsShooting() || IsDead()) return;
  TakeDamage(1);
  // The ball is spent on one goose: once returned it is inactive, so another goose it touches in
  // the same delivery ignores it. This holds for the killing hit too.
  ball->ReturnToPool();
}

FAIRWAY_REGISTER_COMPONENT(Goose);

}  // namespace game
