// The golfer's movement, health, knockback, fever, hat and round reset.
#include "game/player/player_controller.h"

#include <algorithm>

#include "game/audio/audio_controller.h"
#include "game/camera/camera_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/diagnostics/debug.h"
#include "game/player/input_controller.h"
#include "game/pool/pool_controller.h"
#include "game/spawner/spawn_controller.h"
#include "game/tutorial/ui_tutorial.h"
#include "game/ui/progress_bar.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_game.h"
#include "game/util/asset_controller.h"
#include "game/util/vector2_extension.h"
#include "runtime/anim/animator.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/fx/particle_system.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/slider.h"

namespace game {
namespace {

// An impulse that sets how hard a contact pushes the golfer away; the push lasts until
// StopHitCoolTime zeroes the velocity, so the distance travelled depends on kHitCoolTime as well.
constexpr float kKnockbackImpulse = 30;
// Seconds during which _didHit holds: walking is suspended so the push can play out, and further
// damage is refused.
constexpr double kHitCoolTime = 0.25;
constexpr double kJoystickDelay = 0.5;
// Compared with squared lengths, so the golfer counts as still below a stick length of 1e-5. The
// walk animation, the auto attack and the steering hint share it and so agree on what moving
// means.
constexpr float kStillDirection = 1e-10f;

void PlaySound(AudioController::SoundEffectType type) {
  if (AudioController* audio = AudioController::Instance()) audio->PlaySoundEffect(type);
}

// Index 0 is the joystick that Update steers by, so clearing it leaves no held direction to be
// read on the next frame.
void ResetJoystick() {
  if (InputController* input = InputController::Instance()) input->ResetJoystick(0);
}

}  // namespace

// Binds each member to the string it is known by outside the class, so a renamed member should
// keep its string unless everything that uses the string changes too. Min applies to the field
// just before it, here _barCaptionsSeconds, which keeps the caption wait from being negative.
void PlayerController::Describe(runtime::TypeBuilder<PlayerController>& type) {
  type.Field("_maxHealth", &PlayerController::_maxHealth)
      .Field("_movementSpeed", &PlayerController::_movementSpeed)
      .Field("_movementBoundWidth", &PlayerController::_movementBoundWidth)
      .Field("_movementBoundHeight", &PlayerController::_movementBoundHeight)
      .Field("_centerPoint", &PlayerController::_centerPoint)
      .Field("_attackPoint", &PlayerController::_attackPoint)
      .Field("_golfClubContainer", &PlayerController::_golfClubContainer)
      .Field("_deathEffectParticleSystem", &PlayerController::_deathEffectParticleSystem)
      .Field("_restoreHealthSpeed", &PlayerController::_restoreHealthSpeed)
      .Field("_golfClubRotationSpeed", &PlayerController::_golfClubRotationSpeed)
      .Field("_golfClubDuration", &PlayerController::_golfClubDuration)
      .Field("_golfBagDelay", &PlayerController::_golfBagDelay)
      .Field("_bombRangeGameObject", &PlayerController::_bombRangeGameObject)
      .Field("_bombDelay", &PlayerController::_bombDelay)
      .Field("_bombRange", &PlayerController::_bombRange)
      .Field("_bombExplosionEffect", &PlayerController::_bombExplosionEffect)
      .Field("_buffEffect", &PlayerController::_buffEffect)
      .Field("_maxFeverPoint", &PlayerController::_maxFeverPoint)
      .Field("_feverPointPerBall", &PlayerController::_feverPointPerBall)
      .Field("_feverModeDuration", &PlayerController::_feverModeDuration)
      .Field("_feverSlider", &PlayerController::_feverSlider)
      .Field("_feverFillImage", &PlayerController::_feverFillImage)
      .Field("_feverDefaultColor", &PlayerController::_feverDefaultColor)
      .Field("_feverColor", &PlayerController::_feverColor)
      .Field("_healthBar", &PlayerController::_healthBar)
      .Field("_barCaptions", &PlayerController::_barCaptions)
      .Field("_barCaptionsSeconds", &PlayerController::_barCaptionsSeconds)
      .Min(0)
      .Field("_skillBar", &PlayerController::_skillBar)
      .Field("_hatSpriteRenderer", &PlayerController::_hatSpriteRenderer)
      .Property("IsDead", &PlayerController::IsDead)
      .Property("IsUsingSkill", &PlayerController::IsUsingSkill)
      .Property("IsFever", &PlayerController::IsFever)
      .Property("CurrentHealth", &PlayerController::CurrentHealth)
      .Property("RestoreHealthSpeed", &PlayerController::RestoreHealthSpeed)
      .Property("FeverModeTimer", &PlayerController::FeverModeTimer)
      .Property("MovementDirection", &PlayerController::MovementDirection)
      .Property("DidHit", &PlayerController::DidHit)
      .Property("JoystickDelayed", &PlayerController::JoystickDelayed)
      .Property("IsAutoAttacking", &PlayerController::IsAutoAttacking)
      .Property("IsGolfClubSkillRunning", &PlayerController::IsGolfClubSkillRunning)
      .Property("IsGolfBagSkillRunning", &PlayerController::IsGolfBagSkillRunning)
      .Property("IsBombSkillRunning", &PlayerController::IsBombSkillRunning)
      .Operation("TakeDamage", &PlayerController::TakeDamage)
      .Operation("AddFeverPoint", &PlayerController::AddFeverPoint)
      .Operation("ResetPlayer", &PlayerController::ResetPlayer)
      .Operation("ShowBarCaptions", &PlayerController::ShowBarCaptions)
      .Operation("EnablePlayerController", &PlayerController::EnablePlayerController)
      .Operation("EquipShopItems", &PlayerController::EquipShopItems)
      .Operation("ShowHealthBar", &PlayerController::ShowHealthBar)
      .Operation("JoystickDelay", &PlayerController::JoystickDelay)
      .Operation("PlayBuffEffect", &PlayerController::PlayBuffEffect)
      .Operation("StartAutoAttack", &PlayerController::StartAutoAttack)
      .Operation("StopAutoAttack", &PlayerController::StopAutoAttack)
      .Operation("Attack", &PlayerController::Attack)
      .Operation("ShootPlayerAttack", &PlayerController::ShootPlayerAttack)
      .Operation("StartGolfClubSkill", &PlayerController::StartGolfClubSkill)
      .Operation("StopGolfClubSkill", &PlayerController::StopGolfClubSkill)
      .Operation("StartGolfBagSkill", &PlayerController::StartGolfBagSkill)
      .Operation("StopGolfBagSkill", &PlayerController::StopGolfBagSkill)
      .Operation("StartBombSkill", &PlayerController::StartBombSkill)
      .Operation("StopBombSkill", &PlayerController::StopBombSkill)
      .Operation("StopAllSkill", &PlayerController::StopAllSkill);
}

void PlayerController::Awake() {
  // A component that fails to claim the instance stops here with its handles unset. The methods
  // below test each handle before use, so such a copy does nothing with them rather than failing.
  if (!ClaimInstance(this)) return;
  runtime::GameObject& self = Object();
  _animator = runtime::Handle<runtime::Animator>(self.GetComponent<runtime::Animator>());
  _rigidbody2D = runtime::Handle<runtime::Rigidbody2D>(self.GetComponent<runtime::Rigidbody2D>());
  _collider2D = runtime::Handle<runtime::Collider2D>(self.GetComponent<runtime::Collider2D>());
  // The bars' objects are kept apart from their ProgressBar components because mirroring and
  // hiding work on the object, while the amounts go through the component.
  if (ProgressBar* bar = _healthBar.Get()) _healthBarTransform = bar->Object().Handle();
  if (ProgressBar* bar = _skillBar.Get()) _skillBarTransform = bar->Object().Handle();
  if (runtime::ParticleSystem* death = _deathEffectParticleSystem.Get()) {
    _deathAudioSource = runtime::Handle<runtime::AudioSource>(death->Object().GetComponent<runtime::AudioSource>());
  }
}

void PlayerController::OnDestroy() { ReleaseInstance(this); }

void PlayerController::OnDisable() {
  // Deactivation has stopped every routine already; what they would have undone on their way out is undone here,
  // so a golfer hidden in the middle of a skill or a hit comes back whole.
  StopAllSkill();
  // The two End calls run even if no skill was active, so they have to tolerate being called with
  // nothing to undo.
  EndGolfClubSkill();
  EndBombSkill();
  _didHit = false;
  _joystickDelay = false;
  // Comes last, after the skills have been stopped. The running checks and StartHitCoolTime read
  // nothing but these handles, so one left set would make a stopped routine look alive after the
  // golfer is shown again.
  ForgetRoutines();
}

runtime::Transform& PlayerController::Transform() const { return Object().GetTransform(); }

// True in a round and in the tutorial, false when there is no world. TakeDamage asks for a round
// proper instead, which is why the tutorial has movement, fever and knockback but no loss of
// health.
bool PlayerController::Acting() {
  WorldController* world = WorldController::Instance();
  return world != nullptr && (world->GamePlaying() || world->GameTutorial());
}

// Derived from the three routine handles rather than stored in a flag, so starting or stopping a
// skill must keep its handle up to date. The auto attack is not counted as a skill.
bool PlayerController::IsUsingSkill() const {
  return IsGolfClubSkillRunning() || IsGolfBagSkillRunning() || IsBombSkillRunning();
}

bool PlayerController::IsAutoAttacking() const { return static_cast<bool>(_autoAttackCoroutine); }
bool PlayerController::IsGolfClubSkillRunning() const { return static_cast<bool>(_golfClubSkillCoroutine); }
bool PlayerController::IsGolfBagSkillRunning() const { return static_cast<bool>(_golfBagSkillCoroutine); }
bool PlayerController::IsBombSkillRunning() const { return static_cast<bool>(_bombSkillCoroutine); }

// Reads the stick once per frame into _movementDirection, which FixedUpdate then uses to walk and
// LateUpdate to switch the auto attack. Health restore, fever and the steering hint follow in the
// same pass, so they pause whenever this returns early.
void PlayerController::Update() {
  if (!Acting()) return;
  // Clamped before any late callback too: the golfer is hidden over the menus, and coming back puts it behind
  // the camera in the late list, which must still see it inside its bounds.
  ClampToBounds();
  // During the joystick delay the direction was already zeroed by the routine and is not read
  // again here, so the golfer stays put even if the player keeps pressing. Restoring health and
  // draining the gauge wait too.
  if (_currentHealth <= 0 || _joystickDelay) return;
  const float deltaTime = runtime::Time::DeltaTime();
  InputController* input = InputController::Instance();
  _movementDirection = input != nullptr ? runtime::Vec2{input->GetXAxis(0), input->GetYAxis(0)} : runtime::Vec2{};
  // An x of exactly 0 matches neither test, so walking straight up or down, or standing still,
  // keeps the last facing.
  if (_movementDirection.x > 0) SetFacing(1);
  if (_movementDirection.x < 0) SetFacing(-1);
  if (runtime::Animator* animator = _animator.Get()) {
    animator->SetBool("Move", _movementDirection.SqrLength() >= kStillDirection);
  }
  RestoreHealth();
  UpdateFever(deltaTime);
  UpdateSteeringHint();
  // The bars show in the round proper (not under the tutorial): their names come with their first showing.
  if (!barCaptionsShown_) {
    if (const WorldController* world = WorldController::Instance(); world != nullptr && world->GamePlaying()) {
      ShowBarCaptions();
    }
  }
}

// Walks by moving the body along the direction Update stored: at speed 5 with a step of 0.02, a
// full push to the right adds 0.1 to x. It stands aside while _didHit is set, since moving the
// body by hand would work against the knockback impulse.
void PlayerController::FixedUpdate() {
  if (!Acting() || _currentHealth <= 0 || _didHit || _joystickDelay) return;
  runtime::Rigidbody2D* body = _rigidbody2D.Get();
  if (body == nullptr) return;
  body->MovePosition(body->Position() + _movementDirection * (_movementSpeed * runtime::Time::DeltaTime()));
}

// Holds x and y within the bounds and forces z to 0. Both Update and LateUpdate call it, so a
// position changed in between is corrected within the same frame.
void PlayerController::ClampToBounds() {
  runtime::Transform& transform = Object().GetTransform();
  const runtime::Vec3 position = transform.Position();
  // Bounds given the wrong way round pin the golfer to their first value instead of being undefined.
  const runtime::Vec2 width{_movementBoundWidth.x, std::max(_movementBoundWidth.x, _movementBoundWidth.y)};
  // With bounds of 5 and -5, the upper end becomes max(5, -5) = 5, so the range is 5 to 5 and
  // std::clamp keeps its precondition that low is not above high.
  const runtime::Vec2 height{_movementBoundHeight.x, std::max(_movementBoundHeight.x, _movementBoundHeight.y)};
  const runtime::Vec3 clamped{std::clamp(position.x, width.x, width.y), std::clamp(position.y, height.x, height.y), 0};
  // The transform is written only when something changed, so a golfer already inside the bounds is
  // not repositioned every frame.
  if (!(clamped == position)) transform.SetPosition(clamped);
}

// Runs after Update, so the direction and the fever state are this frame's. If Update has just
// ended the fever, the early return below keeps the skills it stopped from being started again.
void PlayerController::LateUpdate() {
  if (!Acting()) return;
  ClampToBounds();

  // Moving is what attacks: the start is requested on every moving frame and the stop on every
  // still one, so both calls must be harmless when repeated.
  if (_movementDirection.SqrLength() >= kStillDirection) {
    StartAutoAttack();
  } else {
    StopAutoAttack();
  }

  const float deltaTime = runtime::Time::DeltaTime();
  if (!_isFever) {
    if (runtime::Image* fill = _feverFillImage.Get()) fill->SetColor(_feverDefaultColor);
    return;
  }
  // The colour position climbs by 5 per second and drops back to 0 once past 1, so one sweep of
  // the gradient takes about 0.2 seconds.
  _feverColorValue += 5 * deltaTime;
  if (_feverColorValue > 1) _feverColorValue = 0;
  if (runtime::Image* fill = _feverFillImage.Get()) fill->SetColor(_feverColor.Evaluate(_feverColorValue));
  if (ProgressBar* bar = _skillBar.Get()) bar->ReduceProgressBarAmount(deltaTime);
  // Both skills are requested on every frame of the fever, so one that finishes is asked for again
  // until the fever ends.
  StartGolfClubSkill();
  StartGolfBagSkill();
}

// Mirrors the golfer by the sign of its x scale and gives the bars the same sign. For a bar
// beneath the golfer in the hierarchy the two cancel, -1 times -1 being 1, so it still reads left
// to right when the golfer faces left.
void PlayerController::SetFacing(float sign) {
  const runtime::Vec3 scale{sign, 1, 1};
  Object().GetTransform().SetLocalScale(scale);
  if (runtime::GameObject* bar = _healthBarTransform.Get()) bar->GetTransform().SetLocalScale(scale);
  if (runtime::GameObject* bar = _skillBarTransform.Get()) bar->GetTransform().SetLocalScale(scale);
}

float PlayerController::RestoreHealthSpeed() const {
  // The difficulty row slows the restore as the round goes on, so standing still is not safe.
  const SpawnController* spawner = SpawnController::Instance();
  // A base speed of 2 with a factor of 0.5 restores 1 health per second; without a spawner the
  // base speed applies unchanged.
  return _restoreHealthSpeed * (spawner != nullptr ? spawner->CurrentScaling().RestoreHealthFactor : 1.0f);
}

// Health is a float, so it grows by a fraction each frame and stops exactly at the maximum. Update
// calls this only for a living golfer, so it cannot bring a dead one back.
void PlayerController::RestoreHealth() {
  if (_currentHealth >= static_cast<float>(_maxHealth)) return;
  const float gain = RestoreHealthSpeed() * runtime::Time::DeltaTime();
  if (gain <= 0) return;
  _currentHealth = std::min(_currentHealth + gain, static_cast<float>(_maxHealth));
  if (ProgressBar* bar = _healthBar.Get()) bar->IncreaseProgressBarAmount(gain);
}

// The timer serves as both gauge and clock. Outside a fever it holds what the balls have added and
// leaks at half speed; during one it counts the remaining seconds down at full speed. A gauge at 4
// is empty after 8 seconds without a ball, while a fever with 4 left ends after 4.
void PlayerController::UpdateFever(float deltaTime) {
  // Whether a full gauge starts fever is read before this frame's drain: five balls of 2 on a gauge of 10
  // start it, however soon after the last ball the frame comes.
  const float before = _feverModeTimer;
  const float drain = _isFever ? deltaTime : deltaTime * 0.5f;
  _feverModeTimer = std::max(_feverModeTimer - drain, 0.0f);
  ShowFeverFraction();
  if (_isFever) {
    if (_feverModeTimer <= 0) StopFeverMode();
  } else if (_feverModeDuration > 0 && before >= _feverModeDuration) {
    StartFeverMode();
  }
}

void PlayerController::ShowFeverFraction() {
  runtime::Slider* slider = _feverSlider.Get();
  if (slider == nullptr) return;
  // A gauge of no length shows empty rather than dividing by zero.
  slider->SetValueWithoutNotify(_feverModeDuration > 0 ? _feverModeTimer / _feverModeDuration : 0.0f);
}

// Points go straight onto the timer, so each is worth one second of fever. Balls count for nothing
// during a fever or on a full gauge. The last ball may overshoot: 9 plus 2 on a gauge of 10 gives
// 11.
void PlayerController::AddFeverPoint() {
  if (_isFever || _feverModeTimer >= _feverModeDuration) return;
  _feverModeTimer += _feverPointPerBall;
  ShowFeverFraction();
}

// The timer is left as it stands, because the filled gauge is itself the time the fever will run.
void PlayerController::StartFeverMode() {
  if (_isFever) return;
  _isFever = true;
  // A fever is a reward of its own: it pays while the round is played.
  WorldController* world = WorldController::Instance();
  GameController* game = GameController::Instance();
  if (world != nullptr && world->GamePlaying() && game != nullptr && game->CoinsPerFever() > 0) {
    game->AddCoin(game->CoinsPerFever(), 0.25f);
  }
  if (ProgressBar* bar = _skillBar.Get()) bar->Setup(_feverModeDuration, _feverModeDuration);
}

// The flag falls before the skills are stopped, so LateUpdate no longer asks for them.
// StopAllSkill also ends a skill that was started by other means during the fever. The timer is
// not cleared here; after a death that is left to ResetPlayer.
void PlayerController::StopFeverMode() {
  if (!_isFever) return;
  _isFever = false;
  if (ProgressBar* bar = _skillBar.Get()) bar->Setup(0, 1);
  StopAllSkill();
}

void PlayerController::UpdateSteeringHint() {
  // The hint has done its work once the player steers: it goes at the first move of every round (tutorial or
  // not) and stays away until the next round shows it again.
  if (steeringHintHidden_ || _movementDirection.SqrLength() < kStillDirection) return;
  WorldController* world = WorldController::Instance();
  if (world == nullptr || !(world->GamePlaying() || world->GameTutorial())) return;
  // Set before the UI is looked up, so the hint is dealt with once per round whether or not there
  // is a UI to hide it in.
  steeringHintHidden_ = true;
  UIController* ui = UIController::Instance();
  if (UIGame* game = ui != nullptr ? ui->GetUIGame() : nullptr) game->ShowIndicator(false);
}

// Contact with anything damageable costs one health and throws the golfer away from it. In the
// tutorial TakeDamage refuses, yet the push and the cool time still follow.
void PlayerController::OnTriggerEnter2D(runtime::Collider2D& other) {
  if (!Acting()) return;
  IDamageable* damageable = IDamageable::Find(other);
  // Find can resolve a child collider to its body's object, so the golfer's own parts could come
  // back as a hit on itself; the comparison rules that out.
  if (damageable == nullptr || damageable == static_cast<IDamageable*>(this)) return;
  // Must come before StartHitCoolTime: once _didHit is set, TakeDamage refuses, and the contact
  // would push without hurting.
  TakeDamage(1);
  runtime::Rigidbody2D* body = _rigidbody2D.Get();
  if (_currentHealth <= 0) {
    if (body != nullptr) body->SetVelocity({});
    return;
  }
  StartHitCoolTime();
  // The direction is measured from the object holding the touched collider, which for a child
  // collider is the child and not the enemy's body.
  const runtime::Vec2 away = Vector2Extension::DirectionOrZero(Object().GetTransform().Position().XY() -
                                                               other.Object().GetTransform().Position().XY());
  if (body != nullptr) body->AddForce(away * kKnockbackImpulse, runtime::Rigidbody2D::ForceMode::Impulse);
}

// The single way to lose health, for contacts and for outside callers. It refuses outside a round,
// after death and during the cool time. It does not start the cool time itself; OnTriggerEnter2D
// does, so a direct call hurts without knockback or a pause before the next hit.
void PlayerController::TakeDamage(int32_t damage) {
  WorldController* world = WorldController::Instance();
  if (world == nullptr || !world->GamePlaying() || _currentHealth <= 0 || _didHit) return;
  if (PoolController* pool = PoolController::Instance()) {
    runtime::GameObject* center = _centerPoint.Get();
    pool->PlayParticleSystemAtLocation(PoolController::EffectType::PlayerHit,
                                       (center != nullptr ? *center : Object()).GetTransform().Position());
  }
  // Restored health makes fractions possible: from 1.4 a hit of 1 leaves 0.4, which is still
  // alive, and the next gives -0.6. Death is therefore tested as 0 or less, never as equal to 0.
  _currentHealth -= static_cast<float>(damage);
  if (ProgressBar* bar = _healthBar.Get()) bar->ReduceProgressBarAmount(static_cast<float>(damage));
  // Every hit is felt: the view jolts (unless the player turned shaking off) and a pad rumbles.
  if (CameraController* camera = CameraController::Instance()) camera->ShakeForHit();
  if (GameController* gameController = GameController::Instance()) gameController->Vibrate();
  if (_currentHealth > 0) {
    PlaySound(AudioController::SoundEffectType::PlayerHit);
    if (runtime::Animator* animator = _animator.Get()) animator->SetTrigger("Hit");
    return;
  }
  Die();
}

// Ends everything the golfer has running before the round itself is ended. TakeDamage calls it
// once per life, since it refuses hits when no health is left.
void PlayerController::Die() {
  StopFeverMode();
  StopAutoAttack();
  // Needed although StopFeverMode stops skills too, because that method returns at once when no
  // fever is on, and a skill from an item may be running.
  StopAllSkill();
  if (runtime::AudioSource* death = _deathAudioSource.Get()) {
    SaveGameController* save = SaveGameController::Instance();
    // The volume is taken from the save data at each death, so a change made in the settings
    // applies to the next one; without save data it plays at full volume.
    death->SetVolume(save != nullptr ? save->SaveGameData().SoundEffectsVolume : 1.0f);
    death->Play();
  }
  if (runtime::ParticleSystem* effect = _deathEffectParticleSystem.Get()) effect->Play();
  ShowHealthBar(false);
  if (runtime::Animator* animator = _animator.Get()) animator->SetTrigger("Die");
  WorldController* world = WorldController::Instance();
  // Comes last, after the golfer's own effects have started, and is skipped if the game is already
  // over so that the round does not end twice.
  if (world != nullptr && world->CurrentGameState() != WorldController::GameStateType::GameOver) world->GameOver();
}

// While a cool time runs, a second contact does not lengthen it; the first one's 0.25 seconds
// stand.
void PlayerController::StartHitCoolTime() {
  if (_hitCoolTimeCoroutine) return;
  _hitCoolTimeCoroutine = StartRoutine(HitCoolTimeCoroutine());
}

void PlayerController::StopHitCoolTime() {
  // Clears what is left of the knockback, otherwise the golfer would keep sliding once walking
  // takes over again.
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity({});
  StopRoutine(_hitCoolTimeCoroutine);
}

runtime::Routine PlayerController::HitCoolTimeCoroutine() {
  _didHit = true;
  co_await runtime::WaitSeconds{kHitCoolTime};
  // Cleared before StopHitCoolTime, which stops this very routine through its handle; nothing
  // placed after that call should be relied on to run.
  _didHit = false;
  StopHitCoolTime();
}

// The handle is not kept, so this wait cannot be stopped by itself. StopAllRoutines or hiding the
// golfer ends it, and both OnDisable and ResetPlayer clear _joystickDelay themselves because the
// routine then never gets to.
void PlayerController::JoystickDelay() { StartRoutine(JoystickDelayCoroutine()); }

void PlayerController::ShowBarCaptions() {
  // Once a run: a player who has read them once knows the bars.
  if (barCaptionsShown_ || !IsActiveAndEnabled()) return;
  runtime::GameObject* captions = _barCaptions.Get();
  if (captions == nullptr) return;
  barCaptionsShown_ = true;
  captions->SetActive(true);
  StartRoutine(BarCaptionsCoroutine());
}

runtime::Routine PlayerController::BarCaptionsCoroutine() {
  co_await runtime::WaitSeconds{_barCaptionsSeconds};
  if (runtime::GameObject* captions = _barCaptions.Get()) captions->SetActive(false);
}

runtime::Routine PlayerController::JoystickDelayCoroutine() {
  _joystickDelay = true;
  // The stick, the stored direction and the body's velocity are all cleared, as any one of them
  // could carry the old movement through the delay or past it.
  ResetJoystick();
  _movementDirection = {};
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity({});
  co_await runtime::WaitSeconds{kJoystickDelay};
  _joystickDelay = false;
}

// Puts the golfer back to the start of a round: full health, empty gauge, centre of the field,
// facing right, no routines. It does not depend on how the last round ended, so it works after a
// death as well as in mid-skill.
void PlayerController::ResetPlayer() {
  _currentHealth = static_cast<float>(_maxHealth);
  if (ProgressBar* bar = _healthBar.Get()) bar->Setup(static_cast<float>(_maxHealth), static_cast<float>(_maxHealth));
  if (ProgressBar* bar = _skillBar.Get()) bar->Setup(0, 1);
  if (runtime::GameObject* bar = _healthBarTransform.Get()) bar->GetTransform().SetLocalScale({1, 1, 1});
  // Death hid the bar; without this every later round would play without one.
  ShowHealthBar(true);
  _didHit = false;
  _joystickDelay = false;
  ResetJoystick();
  Object().GetTransform().SetPosition({0, 0, 0});
  _movementDirection = {};
  if (CameraController* camera = CameraController::Instance()) {
    UIController* ui = UIController::Instance();
    runtime::Canvas* canvas = ui != nullptr ? ui->UICanvas() : nullptr;
    runtime::RectTransform* rect =
        canvas != nullptr ? canvas->Object().GetComponent<runtime::RectTransform>() : nullptr;
    // On a canvas more than 500 units high the camera sits one unit lower; without a canvas it is
    // treated as not tall and stays at the origin.
    const bool tall = rect != nullptr && rect->LocalRect().height > 500;
    camera->SetCameraPosition(tall ? runtime::Vec2{0, -1} : runtime::Vec2{0, 0});
  }
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity({});
  _feverModeTimer = 0;
  if (runtime::Slider* slider = _feverSlider.Get()) slider->SetValueWithoutNotify(0);
  Object().GetTransform().SetLocalScale({1, 1, 1});
  if (runtime::Animator* animator = _animator.Get()) {
    animator->SetBool("Move", false);
    animator->Play("Player_Idle");
  }
  // Fever and skills are stopped through their own methods first, so their clean-up happens;
  // StopAllRoutines then catches the routines without a handle, such as the joystick delay, and
  // the handles are emptied last.
  StopFeverMode();
  StopAllSkill();
  StopAllRoutines();
  ForgetRoutines();
  // The routine that would have hidden the captions may just have been stopped, so they are hidden
  // here. barCaptionsShown_ stays set, so they do not return next round.
  if (runtime::GameObject* captions = _barCaptions.Get()) captions->SetActive(false);
  steeringHintHidden_ = false;
}

// Only empties the handles and stops nothing, so call it once the routines are already stopped;
// otherwise they would run on with no way to stop them singly. A new routine handle belongs in
// this list.
void PlayerController::ForgetRoutines() {
  _autoAttackCoroutine = {};
  _golfClubSkillCoroutine = {};
  _golfBagSkillCoroutine = {};
  _bombSkillCoroutine = {};
  _hitCoolTimeCoroutine = {};
  _golfClubSoundCoroutine = {};
}

// Switches the whole object, not just this component, so disabling also runs the clean-up in
// OnDisable.
void PlayerController::EnablePlayerController(bool enabled) { Object().SetActive(enabled); }

// Dresses the golfer in the hat whose index is in the save data. If the save, the sprites or the
// renderer is absent, or the index has no drawing, the present hat stays.
void PlayerController::EquipShopItems() {
  SaveGameController* save = SaveGameController::Instance();
  AssetController* assets = AssetController::Instance();
  const SpriteAsset* sprites = assets != nullptr ? assets->GetSpriteAsset() : nullptr;
  runtime::SpriteRenderer* hat = _hatSpriteRenderer.Get();
  if (save == nullptr || sprites == nullptr || hat == nullptr) return;
  const int32_t index = save->SaveGameData().CurrentEquippedShopItem;
  const std::string* drawing = sprites->HatSprite(index);
  if (drawing == nullptr) {
    Debug::LogWarning("PlayerController: no hat sprite for shop item " + std::to_string(index) + "; the hat is kept");
    return;
  }
  hat->SetSpritePath(*drawing);
}

// Hides the bar's object only; its amount is kept separately and is refilled by ResetPlayer.
void PlayerController::ShowHealthBar(bool show) {
  if (runtime::GameObject* bar = _healthBarTransform.Get()) bar->SetActive(show);
}

void PlayerController::PlayBuffEffect() {
  if (runtime::ParticleSystem* effect = _buffEffect.Get()) effect->Play();
}

FAIRWAY_REGISTER_COMPONENT(PlayerController);

}  // namespace game
