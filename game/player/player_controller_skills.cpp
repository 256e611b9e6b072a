// The golfer's swings and its three skills: the spinning club, the thrown golf bag and the bomb.
#include <algorithm>

#include "game/audio/audio_controller.h"
#include "game/camera/camera_controller.h"
#include "game/core/game_controller.h"
#include "game/core/world_controller.h"
#include "game/entities/bush.h"
#include "game/entities/golf_bag.h"
#include "game/entities/golf_ball.h"
#include "game/player/player_attack.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/ui/progress_bar.h"
#include "game/util/collider_extension.h"
#include "game/util/vector2_extension.h"
#include "runtime/anim/animator.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/fx/particle_system.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_2d.h"

namespace game {
namespace {

// Drives the golfer's repeating swing and three timed skills, one routine each. Starting a skill
// sets the shared skill bar to its duration and launches its routine, which adds up frame time and
// drains the bar until the time is over. Then the club is put away, or the bag is thrown, or the
// bomb goes off. A Start call is ignored while its own skill runs, but it does not look at the
// other two. The spinning club and the bomb's marker leave the golfer's hierarchy while in use,
// and the End methods put them back whether the skill ran out or was stopped.
constexpr double kSwingInterval = 1.0;
constexpr double kClubSoundInterval = 0.5;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int32_t kBombDamage = 2;

void PlaySound(AudioController::SoundEffectType type) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySoundEffect(type);
}

runtime::GameObject* AttackContainer() {
  WorldController* world = WorldController::Instance();
  return world != nullptr ? world->PlayerAttackContainer() : nullptr;
}

// Falls back to the golfer's own position when the marker object is unset or gone, so an attack
// still has a place to start from.
runtime::Vec3 PositionOf(const runtime::ObjectHandle& handle, const runtime::GameObject& fallback) {
  const runtime::GameObject* object = handle.Get();
  return (object != nullptr ? *object : fallback).GetTransform().Position();
}

// Tests and records in one call: the first time a thing is passed it is added and false comes
// back, after that true. Things are compared by address.
bool Seen(std::vector<const void*>& seen, const void* thing) {
  if (std::find(seen.begin(), seen.end(), thing) != seen.end()) return true;
  seen.push_back(thing);
  return false;
}

}  // namespace

// The result is not normalised here. Below a squared length of 1e-10 (a length of 0.00001) the
// golfer counts as standing still, and the x scale, whose sign is the side faced, takes over: a
// scale of -1 gives (-1, 0).
runtime::Vec2 PlayerController::FacingDirection() const {
  if (_movementDirection.SqrLength() >= 1e-10f) return _movementDirection;
  return {Object().GetTransform().LocalScale().x, 0};
}

// The skill routines keep their own timers, so a skill that runs during fever still ends on time
// although it leaves the bar alone.
void PlayerController::DrainSkillBar(float deltaTime) {
  if (_isFever) return;
  if (ProgressBar* bar = _skillBar.Get()) bar->ReduceProgressBarAmount(deltaTime);
}

// ---- swings ---------------------------------------------------------------------------------------------------

void PlayerController::StartAutoAttack() {
  // A second loop beside the first would double the swing rate.
  if (_autoAttackCoroutine || _currentHealth <= 0) return;
  _autoAttackCoroutine = StartRoutine(AutoAttackCoroutine());
}

void PlayerController::StopAutoAttack() {
  if (!_autoAttackCoroutine) return;
  StopRoutine(_autoAttackCoroutine);
  // A trigger set just before the stop may not have been consumed yet; left set, it would still
  // play one more swing.
  if (runtime::Animator* animator = _animator.Get()) animator->ResetTrigger("Attack");
}

runtime::Routine PlayerController::AutoAttackCoroutine() {
  for (;;) {
    // The wait comes first, so the first swing follows one second after the start, not at once.
    co_await runtime::WaitSeconds{kSwingInterval};
    Attack();
  }
}

void PlayerController::Attack() {
  if (runtime::Animator* animator = _animator.Get()) animator->SetTrigger("Attack");
}

void PlayerController::ShootPlayerAttack() {
  PlaySound(AudioController::SoundEffectType::PlayerAttack);
  PoolController* pool = PoolController::Instance();
  runtime::GameObject* object =
      pool != nullptr ? pool->GetPooledObject(PoolController::ObjectType::PlayerAttack) : nullptr;
  // The pool may be empty and unable to grow; the shot is then dropped, though its sound has
  // played.
  if (object == nullptr) return;
  // A pooled object counts as free for as long as it sits in its pool's container. Moving it out
  // is what takes it; otherwise the next shot would be handed the same projectile.
  object->SetParent(AttackContainer());
  // Placed while still inactive, so it does not appear for a moment where it was last used.
  object->GetTransform().SetPosition(PositionOf(_attackPoint, Object()));
  object->SetActive(true);
  if (PlayerAttack* attack = object->GetComponent<PlayerAttack>()) attack->Shoot(FacingDirection());
}

// ---- golf club ------------------------------------------------------------------------------------------------

void PlayerController::StartGolfClubSkill() {
  if (IsGolfClubSkillRunning()) return;
  if (ProgressBar* bar = _skillBar.Get()) bar->Setup(_golfClubDuration, _golfClubDuration);
  _golfClubSkillCoroutine = StartRoutine(GolfClubSkillCoroutine());
  // A club of no duration is over before it is heard; its sound must not outlive it.
  if (IsGolfClubSkillRunning() && !_golfClubSoundCoroutine) {
    _golfClubSoundCoroutine = StartRoutine(GolfClubSoundCoroutine());
  }
}

void PlayerController::StopGolfClubSkill() {
  if (!IsGolfClubSkillRunning()) return;
  EndGolfClubSkill();
}

// Also called by the skill routine itself, whose handle is stopped here, so the call has to stay
// the last statement of that routine.
void PlayerController::EndGolfClubSkill() {
  if (runtime::GameObject* container = _golfClubContainer.Get()) {
    container->SetActive(false);
    container->SetParent(&Object());
  }
  StopRoutine(_golfClubSkillCoroutine);
  StopRoutine(_golfClubSoundCoroutine);
}

runtime::Routine PlayerController::GolfClubSkillCoroutine() {
  if (runtime::GameObject* container = _golfClubContainer.Get()) {
    // Detached so that the golfer's mirrored scale does not reach the spinning club. In return the
    // loop has to carry the club along by hand each frame.
    container->SetParent(nullptr);
    container->SetActive(true);
  }
  float timer = 0;
  // With a duration of 1 and frames of 0.25 s the body runs four times, and the skill ends on the
  // fifth frame. A duration of 0 skips the loop and ends the skill before any wait.
  while (timer < _golfClubDuration) {
    const float deltaTime = runtime::Time::DeltaTime();
    if (runtime::GameObject* container = _golfClubContainer.Get()) {
      runtime::Transform& transform = container->GetTransform();
      transform.SetPosition(PositionOf(_centerPoint, Object()));
      // The speed is in radians per second and the rotation in degrees: a speed of 10 over a 0.02
      // s frame turns the club by about 11.5 degrees.
      transform.SetLocalRotation(transform.LocalRotation() - _golfClubRotationSpeed * kDegreesPerRadian * deltaTime);
    }
    timer += deltaTime;
    DrainSkillBar(deltaTime);
    co_await runtime::NextFrame{};
  }
  EndGolfClubSkill();
}

// Sounds at once and then every half second. The loop has no end of its own; EndGolfClubSkill
// stops it.
runtime::Routine PlayerController::GolfClubSoundCoroutine() {
  for (;;) {
    PlaySound(AudioController::SoundEffectType::GolfClub);
    co_await runtime::WaitSeconds{kClubSoundInterval};
  }
}

// ---- golf bag -------------------------------------------------------------------------------------------------

void PlayerController::StartGolfBagSkill() {
  if (IsGolfBagSkillRunning()) return;
  if (ProgressBar* bar = _skillBar.Get()) bar->Setup(_golfBagDelay, _golfBagDelay);
  _golfBagSkillCoroutine = StartRoutine(GolfBagSkillCoroutine());
}

// There is nothing to put away, since the bag is taken from the pool only after the delay. A skill
// stopped earlier throws no bag.
void PlayerController::StopGolfBagSkill() {
  if (!IsGolfBagSkillRunning()) return;
  StopRoutine(_golfBagSkillCoroutine);
}

runtime::Routine PlayerController::GolfBagSkillCoroutine() {
  float timer = 0;
  while (timer < _golfBagDelay) {
    const float deltaTime = runtime::Time::DeltaTime();
    DrainSkillBar(deltaTime);
    timer += deltaTime;
    co_await runtime::NextFrame{};
  }
  PlaySound(AudioController::SoundEffectType::GolfBag);
  PoolController* pool = PoolController::Instance();
  runtime::GameObject* object = pool != nullptr ? pool->GetPooledObject(PoolController::ObjectType::GolfBag) : nullptr;
  if (object != nullptr) {
    object->SetParent(AttackContainer());
    runtime::Transform& transform = object->GetTransform();
    transform.SetPosition(PositionOf(_centerPoint, Object()));
    // Read at the moment of the throw, so the player can still steer the bag during the delay.
    const runtime::Vec2 direction = FacingDirection();
    transform.SetRotation(Vector2Extension::UpRotation(direction));
    object->SetActive(true);
    if (GolfBag* bag = object->GetComponent<GolfBag>()) bag->Shoot(direction);
  }
  // Reached with or without a bag from the pool, so the skill ends either way.
  StopRoutine(_golfBagSkillCoroutine);
}

void PlayerController::StopAllSkill() {
  StopGolfClubSkill();
  StopGolfBagSkill();
  StopBombSkill();
}

// ---- bomb -----------------------------------------------------------------------------------------------------

void PlayerController::StartBombSkill() {
  if (IsBombSkillRunning()) return;
  PlaySound(AudioController::SoundEffectType::Bomb);
  if (ProgressBar* bar = _skillBar.Get()) bar->Setup(_bombDelay, _bombDelay);
  _bombSkillCoroutine = StartRoutine(BombSkillCoroutine());
}

// The blast comes after the wait inside the routine, so a bomb stopped before that does no damage.
void PlayerController::StopBombSkill() {
  if (!IsBombSkillRunning()) return;
  EndBombSkill();
}

void PlayerController::EndBombSkill() {
  if (runtime::GameObject* marker = _bombRangeGameObject.Get()) {
    marker->SetActive(false);
    marker->SetParent(&Object());
  }
  StopRoutine(_bombSkillCoroutine);
}

runtime::Routine PlayerController::BombSkillCoroutine() {
  if (runtime::GameObject* marker = _bombRangeGameObject.Get()) {
    marker->SetParent(nullptr);
    marker->SetActive(true);
  }
  float timer = 0;
  while (timer < _bombDelay) {
    const float deltaTime = runtime::Time::DeltaTime();
    timer += deltaTime;
    DrainSkillBar(deltaTime);
    if (runtime::GameObject* marker = _bombRangeGameObject.Get()) {
      // The marker is detached from the golfer, so it has to be moved after him every frame.
      marker->GetTransform().SetPosition(Object().GetTransform().Position());
    }
    co_await runtime::NextFrame{};
  }
  PlaySound(AudioController::SoundEffectType::BombExplosion);
  if (CameraController* camera = CameraController::Instance()) camera->ShakeForBlast();
  if (GameController* gameController = GameController::Instance()) gameController->Vibrate();
  if (runtime::ParticleSystem* effect = _bombExplosionEffect.Get()) effect->Play();
  // The centre is taken when the delay is over: the bomb goes off where the golfer is now, not
  // where the skill was started.
  Explode(PositionOf(_centerPoint, Object()).XY());
  EndBombSkill();
}

// Runs one query per layer, each reusing bombHits_, while bombVictims_ is cleared once per blast
// and carries over from layer to layer. The collider pointers are used right after their query and
// not relied on later.
void PlayerController::Explode(runtime::Vec2 center) {
  // Balls first, then enemies, then bushes: every object is hit once, however many of its colliders lie in range.
  bombVictims_.clear();
  runtime::Physics2D::OverlapCircleNonAlloc(center, _bombRange, bombHits_, runtime::Physics2D::GetMask({"Ball"}));
  for (runtime::Collider2D* collider : bombHits_) {
    GolfBall* ball = FindOnCollider<GolfBall>(*collider);
    if (ball == nullptr || Seen(bombVictims_, ball)) continue;
    // The direction comes from the offset between centre and ball, so balls fly outwards: with the
    // centre at (2, 3) a ball at (5, 3) has the offset (3, 0).
    ball->Shoot(Vector2Extension::DirectionOrZero(ball->Object().GetTransform().Position().XY() - center));
  }
  runtime::Physics2D::OverlapCircleNonAlloc(center, _bombRange, bombHits_, runtime::Physics2D::GetMask({"Enemy"}));
  for (runtime::Collider2D* collider : bombHits_) {
    IDamageable* damageable = IDamageable::Find(*collider);
    if (damageable == nullptr || Seen(bombVictims_, damageable)) continue;
    damageable->TakeDamage(kBombDamage);
  }
  runtime::Physics2D::OverlapCircleNonAlloc(center, _bombRange, bombHits_, runtime::Physics2D::GetMask({"Prop"}));
  for (runtime::Collider2D* collider : bombHits_) {
    Bush* bush = FindOnCollider<Bush>(*collider);
    if (bush == nullptr || Seen(bombVictims_, bush)) continue;
    bush->Destroy();
  }
}

}  // namespace game
