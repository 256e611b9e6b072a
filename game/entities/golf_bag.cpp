// The flying golf bag's flight, spin, live time and hits.
#include "game/entities/golf_bag.h"

#include "game/entities/bush.h"
#include "game/entities/golf_ball.h"
#include "game/entities/i_damageable.h"
#include "game/pool/pool_controller.h"
#include "game/util/collider_extension.h"
#include "game/util/vector2_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

// Flies a pooled bag in a straight line while it spins, and acts on what it touches. Enabling
// starts the live time, which ends by handing the bag back to the pool; Shoot sets the velocity
// and keeps the direction, along which touched balls are then shot. A contact is tried as ball,
// player, damageable and bush in that order, and the first match ends it.
constexpr int32_t kBagDamage = 3;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void GolfBag::Describe(runtime::TypeBuilder<GolfBag>& type) {
  type.Base<PooledObject>()
      .Field("_movementSpeed", &GolfBag::_movementSpeed)
      .Field("_rotationSpeed", &GolfBag::_rotationSpeed)
      .Field("_liveTime", &GolfBag::_liveTime)
      .Property("MovementDirection", &GolfBag::MovementDirection);
}

void GolfBag::Awake() {
  _rigidbody2D = runtime::Handle<runtime::Rigidbody2D>(Object().GetComponent<runtime::Rigidbody2D>());
}

void GolfBag::OnEnable() { StartRoutine(LiveTime()); }

// Stops a pending live time, so the timer of one flight cannot cut the next one short.
void GolfBag::OnDisable() { StopAllRoutines(); }

runtime::Routine GolfBag::LiveTime() {
  co_await runtime::WaitSeconds{_liveTime};
  if (PoolController* pool = PoolController::Instance()) pool->ReturnPooledObject(_objectType, &Object());
}

void GolfBag::Update() {
  runtime::Transform& transform = Object().GetTransform();
  // The rotation speed is in radians per second: 2 over a frame of 0.5 s turns the bag by about
  // 57.3 degrees.
  const float turn = _rotationSpeed * kDegreesPerRadian * runtime::Time::DeltaTime();
  transform.SetLocalRotation(transform.LocalRotation() - turn);
}

void GolfBag::Shoot(runtime::Vec2 direction) {
  const runtime::Vec2 unit = Vector2Extension::DirectionOrZero(direction);
  // A zero direction has no angle, so the bag keeps the rotation it had.
  if (unit.SqrLength() > 0) Object().GetTransform().SetRotation(Vector2Extension::UpRotation(unit));
  _movementDirection = unit;
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) body->SetVelocity(unit * _movementSpeed);
}

void GolfBag::OnTriggerEnter2D(runtime::Collider2D& other) {
  if (GolfBall* ball = FindOnCollider<GolfBall>(other)) {
    ball->Shoot(_movementDirection);
    return;
  }
  // Must come before the damage lookup: the golfer is damageable too and would be hurt by the bag.
  if (other.Object().CompareTag("Player")) return;
  if (IDamageable* damageable = IDamageable::Find(other)) {
    damageable->TakeDamage(kBagDamage);
    return;
  }
  if (Bush* bush = FindOnCollider<Bush>(other)) bush->Destroy();
}

FAIRWAY_REGISTER_COMPONENT(GolfBag);

}  // namespace game
