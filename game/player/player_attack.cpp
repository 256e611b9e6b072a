// The swing projectile's flight, live time and hits.
#include "game/player/player_attack.h"

#include "game/entities/bush.h"
#include "game/entities/golf_ball.h"
#include "game/entities/i_damageable.h"
#include "game/pool/pool_controller.h"
#include "game/util/collider_extension.h"
#include "game/util/vector2_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {

// Launches a pooled projectile and hands it back to the pool when its live time is over. Enabling
// starts the timer, Shoot turns the object and sets the body's velocity, and each trigger contact
// then acts on at most one target. The direction given to Shoot is kept, because a golf ball that
// is met is sent off along it.
void PlayerAttack::Describe(runtime::TypeBuilder<PlayerAttack>& type) {
  type.Base<PooledObject>()
      .Field("_movementSpeed", &PlayerAttack::_movementSpeed)
      .Field("_liveTime", &PlayerAttack::_liveTime)
      .Property("MovementDirection", &PlayerAttack::MovementDirection);
}

void PlayerAttack::Awake() {
  _rigidbody2D = runtime::Handle<runtime::Rigidbody2D>(Object().GetComponent<runtime::Rigidbody2D>());
}

// Each enabling starts a new live time; OnDisable stops it, so a timer left from one flight can't
// end the next one early.
void PlayerAttack::OnEnable() { StartRoutine(LiveTime()); }

void PlayerAttack::OnDisable() { StopAllRoutines(); }

runtime::Routine PlayerAttack::LiveTime() {
  co_await runtime::WaitSeconds{_liveTime};
  if (PoolController* pool = PoolController::Instance()) pool->ReturnPooledObject(_objectType, &Object());
}

void PlayerAttack::Shoot(runtime::Vec2 direction) {
  const runtime::Vec2 unit = Vector2Extension::DirectionOrZero(direction);
  // A zero direction has no angle, so the old rotation stays, while the velocity below is still
  // written as zero.
  if (unit.SqrLength() > 0) Object().GetTransform().SetRotation(Vector2Extension::UpRotation(unit));
  _movementDirection = unit;
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity(unit * _movementSpeed);
}

void PlayerAttack::OnTriggerEnter2D(runtime::Collider2D& other) {
  // Not used up by a hit: the projectile flies on through whatever it meets until its time is over.
  if (GolfBall* ball = FindOnCollider<GolfBall>(other)) {
    ball->Shoot(_movementDirection);
    return;
  }
  // Tested before the damageable lookup, because the golfer is an IDamageable too and would be
  // hurt by the swing.
  if (other.Object().CompareTag("Player")) return;
  if (IDamageable* damageable = IDamageable::Find(other)) {
    damageable->TakeDamage(1);
    return;
  }
  if (Bush* bush = FindOnCollider<Bush>(other)) bush->Destroy();
}

FAIRWAY_REGISTER_COMPONENT(PlayerAttack);

}  // namespace game
