// The golfer: moves with joystick 0 inside its bounds, swings while it moves, takes hits and is knocked back,
// regains health, fills a fever gauge with sunk balls, wears the equipped hat and runs the three item skills.
#pragma once

#include <cstdint>
#include <vector>

#include "game/entities/i_damageable.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/physics/contact_listener.h"
#include "runtime/tween/gradient.h"

namespace runtime {
class Animator;
class AudioSource;
class Collider2D;
class Image;
class ParticleSystem;
class Rigidbody2D;
class Slider;
class SpriteRenderer;
class Transform;
}  // namespace runtime

namespace game {

class ProgressBar;

class PlayerController : public runtime::Component,
                         public runtime::Singleton<PlayerController>,
                         public runtime::ContactListener,
                         public IDamageable {
 public:
  PlayerController() { UsePhases(PhaseFlags::FixedUpdate | PhaseFlags::Update | PhaseFlags::LateUpdate); }
  static void Describe(runtime::TypeBuilder<PlayerController>& type);

  // Only during a played round, while alive and outside the hit cool time.
  void TakeDamage(int32_t damage) override;
  // One frame of regeneration; the bar is told the whole gain and clamps it itself.
  void RestoreHealth();
  // A ball sunk at a flag; ignored during fever and once the gauge is full.
  void AddFeverPoint();
  // Back to the start of a round: full health, at the origin, no fever, no skill, no routine.
  void ResetPlayer();
  void EnablePlayerController(bool enabled);
  // Puts on the hat of the saved outfit; an index outside the hat list leaves the hat as it is.
  void EquipShopItems();
  void ShowHealthBar(bool show);
  // Locks movement for half a second (the start of a round, so a held finger does not run off at once).
  void JoystickDelay();
  // The names beside the three bars (health, fever, skill) for a few seconds of the run's first round.
  void ShowBarCaptions();
  void PlayBuffEffect();

  // Attacks and skills (player_controller_skills.cpp).
  void StartAutoAttack();
  void StopAutoAttack();
  void Attack();
  // Called by the swing animation's event: one projectile from the attack point.
  void ShootPlayerAttack();
  void StartGolfClubSkill();
  void StopGolfClubSkill();
  void StartGolfBagSkill();
  void StopGolfBagSkill();
  void StartBombSkill();
  void StopBombSkill();
  void StopAllSkill();

  runtime::Transform& Transform() const;
  runtime::GameObject* CenterPoint() const { return _centerPoint.Get(); }
  runtime::Collider2D* Collider() const { return _collider2D.Get(); }
  bool IsDead() const { return _currentHealth <= 0; }
  bool IsUsingSkill() const;
  bool IsFever() const { return _isFever; }
  float CurrentHealth() const { return _currentHealth; }
  // Health per second coming back now: the designer's speed times the difficulty row's factor.
  float RestoreHealthSpeed() const;
  float FeverModeTimer() const { return _feverModeTimer; }
  runtime::Vec2 MovementDirection() const { return _movementDirection; }
  // The golfer's walkable field (low, high) along x and y, as the scene gives them.
  runtime::Vec2 MovementBoundWidth() const { return _movementBoundWidth; }
  runtime::Vec2 MovementBoundHeight() const { return _movementBoundHeight; }
  bool DidHit() const { return _didHit; }
  bool JoystickDelayed() const { return _joystickDelay; }
  bool IsAutoAttacking() const;
  bool IsGolfClubSkillRunning() const;
  bool IsGolfBagSkillRunning() const;
  bool IsBombSkillRunning() const;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter2D(runtime::Collider2D& other) override;

 private:
  // Whether the golfer and its joystick act now: a played round, or the tutorial over it.
  static bool Acting();
  void SetFacing(float sign);
  void ClampToBounds();
  void UpdateFever(float deltaTime);
  void ShowFeverFraction();
  void StartFeverMode();
  void StopFeverMode();
  void UpdateSteeringHint();
  void StartHitCoolTime();
  void StopHitCoolTime();
  void Die();
  void ForgetRoutines();
  // A direction to throw or shoot along: the movement, or straight ahead to the side the golfer faces.
  runtime::Vec2 FacingDirection() const;
  // Skill bars drain outside fever only: during fever the fever drain runs the skill bar.
  void DrainSkillBar(float deltaTime);
  // The skill routines end themselves through these, so a routine that ends during its own start tidies too.
  void EndGolfClubSkill();
  void EndBombSkill();
  void Explode(runtime::Vec2 center);

  runtime::Routine AutoAttackCoroutine();
  runtime::Routine GolfClubSkillCoroutine();
  runtime::Routine GolfClubSoundCoroutine();
  runtime::Routine GolfBagSkillCoroutine();
  runtime::Routine BombSkillCoroutine();
  runtime::Routine HitCoolTimeCoroutine();
  runtime::Routine JoystickDelayCoroutine();
  runtime::Routine BarCaptionsCoroutine();

  int32_t _maxHealth = 0;
  float _movementSpeed = 0;
  runtime::Vec2 _movementBoundWidth;
  runtime::Vec2 _movementBoundHeight;
  runtime::ObjectHandle _centerPoint;
  runtime::ObjectHandle _attackPoint;
  runtime::ObjectHandle _golfClubContainer;
  runtime::Handle<runtime::ParticleSystem> _deathEffectParticleSystem;
  runtime::ObjectHandle _barCaptions;
  float _barCaptionsSeconds = 5;
  bool barCaptionsShown_ = false;
  float _restoreHealthSpeed = 1;
  float _golfClubRotationSpeed = 0;
  float _golfClubDuration = 0;
  float _golfBagDelay = 0;
  runtime::ObjectHandle _bombRangeGameObject;
  float _bombDelay = 0;
  float _bombRange = 0;
  runtime::Handle<runtime::ParticleSystem> _bombExplosionEffect;
  runtime::Handle<runtime::ParticleSystem> _buffEffect;
  float _maxFeverPoint = 0;
  float _feverPointPerBall = 0;
  float _feverModeDuration = 0;
  runtime::Handle<runtime::Slider> _feverSlider;
  runtime::Handle<runtime::Image> _feverFillImage;
  runtime::Color _feverDefaultColor = runtime::Color::White();
  runtime::Gradient _feverColor;
  runtime::Handle<ProgressBar> _healthBar;
  runtime::Handle<ProgressBar> _skillBar;
  runtime::Handle<runtime::SpriteRenderer> _hatSpriteRenderer;
  float _currentHealth = 0;
  runtime::Vec2 _movementDirection;
  bool _didHit = false;
  bool _isFever = false;
  float _feverModeTimer = 0;
  float _feverColorValue = 0;
  float _restoreHealthTimer = 0;
  bool steeringHintHidden_ = false;
  bool _joystickDelay = false;
  runtime::Handle<runtime::Animator> _animator;
  runtime::Handle<runtime::Rigidbody2D> _rigidbody2D;
  runtime::Handle<runtime::Collider2D> _collider2D;
  runtime::ObjectHandle _healthBarTransform;
  runtime::ObjectHandle _skillBarTransform;
  runtime::Handle<runtime::AudioSource> _deathAudioSource;
  runtime::RoutineHandle _autoAttackCoroutine;
  runtime::RoutineHandle _golfClubSkillCoroutine;
  runtime::RoutineHandle _golfBagSkillCoroutine;
  runtime::RoutineHandle _bombSkillCoroutine;
  runtime::RoutineHandle _hitCoolTimeCoroutine;
  runtime::RoutineHandle _golfClubSoundCoroutine;

  // Kept so the bomb's query allocates nothing once it has grown.
  std::vector<runtime::Collider2D*> bombHits_;
  std::vector<const void*> bombVictims_;
};

}  // namespace game
