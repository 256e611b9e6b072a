// The body's life with its object, moves that wait for the next step, and poses written back after it.
#include "runtime/physics/rigidbody_2d.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/component_cast.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/physics_system.h"
#include "runtime/physics/physics_world.h"

namespace runtime {

// Keeps a scene object's transform and a Box2D body in step for as long as the component is
// enabled under a physics system. Enabling builds the body from the stored fields, registers it
// and then moves colliders onto it; disabling takes the colliders off before the body goes. Around
// a step, BeforeStep feeds outside pose changes and the pending move to Box2D, and AfterStep
// restores the velocity and copies the new pose back. The synced pose records what both sides last
// agreed on. Transforms and the public calls use degrees, Box2D and syncedAngle_ radians.
FAIRWAY_REGISTER_COMPONENT(Rigidbody2D);

namespace {

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Kinematic:
      return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static:
      return b2_staticBody;
    // Dynamic is also the fallback for a value that matches no case.
    default:
      return b2_dynamicBody;
  }
}

// The flag is shared by all bodies: only the first one enabled without a system is named in the
// log.
void WarnNoPhysics(const GameObject& object) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning(fmt::format("Rigidbody2D on \"{}\": no physics system is installed; bodies do not move", object.Path()));
}

}  // namespace

// Colliders on the object and below that this body carries (a nearer rigidbody below takes its own).
void Rigidbody2D::ReattachBelow(GameObject& object, Rigidbody2D& body) {
  for (const auto& component : object.Components()) {
    auto* collider = ComponentCast<Collider2D>(component.get());
    if (collider == nullptr || !collider->IsActiveAndEnabled()) continue;
    // Colliders already on this body keep their fixtures, so walking the same tree again does not
    // rebuild them.
    if (collider->AttachedRigidbody() == &body) continue;
    if (object.GetComponentInParent<Rigidbody2D>() != &body) continue;
    collider->Detach();
    collider->Attach();
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    GameObject* child = object.Child(i);
    // An inactive child is skipped together with everything below it.
    if (child != nullptr && child->ActiveInHierarchy()) ReattachBelow(*child, body);
  }
}

void Rigidbody2D::Describe(TypeBuilder<Rigidbody2D>& type) {
  // Fields are bound as raw members, so the setters' checks do not cover values stored through
  // them; CreateBody clamps the drags again and ApplyMass tests the mass again.
  type.Field("bodyType", &Rigidbody2D::bodyType_)
      .Field("mass", &Rigidbody2D::mass_)
      .Field("gravityScale", &Rigidbody2D::gravityScale_)
      .Field("fixedRotation", &Rigidbody2D::fixedRotation_)
      .Field("linearDrag", &Rigidbody2D::linearDrag_)
      .Field("angularDrag", &Rigidbody2D::angularDrag_)
      .Property("velocity", &Rigidbody2D::Velocity)
      .Property("angularVelocity", &Rigidbody2D::AngularVelocity)
      .Property("position", &Rigidbody2D::Position)
      .Operation("SetGravityScale", &Rigidbody2D::SetGravityScale)
      .Operation("SetMass", &Rigidbody2D::SetMass);
}

Rigidbody2D::Rigidbody2D() { WatchTransform(); }

void Rigidbody2D::OnEnable() {
  system_ = PhysicsSystem::Current();
  // body_ stays null here, and the getters and setters then work on the stored fields alone.
  if (system_ == nullptr) {
    WarnNoPhysics(Object());
    return;
  }
  CreateBody();
  system_->AddBody(*this);
  // Needs the body in place: colliders are compared with, and attached to, the body this component
  // now has.
  ReattachColliders();
}

void Rigidbody2D::OnDisable() {
  if (system_ == nullptr || body_ == nullptr) return;
  // Colliders leave the body first, so their contacts end through the queue like any other.
  while (b2Fixture* fixture = body_->GetFixtureList()) {
    // Each pass must take the head fixture off this body, and a collider attached again must not
    // land back on it, or the loop would not end.
    auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
    if (collider == nullptr) {
      body_->DestroyFixture(fixture);
      continue;
    }
    const bool stays = collider->WantsAttached();
    collider->Detach();
    if (stays) collider->Attach();  // a collider left on an active object stands alone, as a static one
  }
  DestroyBody();
  system_->RemoveBody(*this);
  // Comes after the detaches above, so the contact ends they queue are still delivered while the
  // object can be named.
  if (Object().IsDestroyed()) system_->DeliverBeforeDestruction();
  // A pooled object taken again starts at rest.
  velocity_ = {};
  angularVelocity_ = 0;
  hasTarget_ = false;
  movingThisStep_ = false;
}

void Rigidbody2D::CreateBody() {
  const Transform& transform = GetTransform();
  const Vec3 position = transform.Position();
  b2BodyDef definition;
  definition.type = ToBox2D(bodyType_);
  definition.position.Set(position.x, position.y);
  definition.angle = transform.Rotation() * kDegToRad;
  definition.linearVelocity.Set(velocity_.x, velocity_.y);
  definition.angularVelocity = fixedRotation_ ? 0 : angularVelocity_ * kDegToRad;
  definition.fixedRotation = fixedRotation_;
  definition.gravityScale = gravityScale_;
  definition.linearDamping = std::max(linearDrag_, 0.0f);
  definition.angularDamping = std::max(angularDrag_, 0.0f);
  // A body that may not sleep is simulated in each step, even at rest.
  definition.allowSleep = false;
  // The way back from a Box2D body to its component.
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = system_->Native().world.CreateBody(&definition);
  // Recording the pose just given keeps the first step from taking it for a change.
  syncedPosition_ = position.XY();
  syncedAngle_ = definition.angle;
}

void Rigidbody2D::DestroyBody() {
  if (body_ == nullptr) return;
  system_->Native().world.DestroyBody(body_);
  body_ = nullptr;
}

void Rigidbody2D::ReattachColliders() { ReattachBelow(Object(), *this); }

// Scales the mass and inertia that Box2D derives from the fixtures so that the total equals mass_.
// Fixtures weighing 4 with inertia 2 and a mass_ of 1 give a scale of 0.25 and an inertia of 0.5.
void Rigidbody2D::ApplyMass() {
  if (body_ == nullptr || bodyType_ != BodyType::Dynamic) return;
  // Starts again from the fixtures, otherwise the ratio would be taken from an earlier override.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  // No ratio can be formed from a zero total, and the negated test also turns away a NaN mass.
  if (data.mass <= 0 || !(mass_ > 0)) return;
  const float scale = mass_ / data.mass;
  data.mass = mass_;
  data.I *= scale;
  body_->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(BodyType type) {
  bodyType_ = type;
  if (body_ == nullptr) return;
  body_->SetType(ToBox2D(type));
  // Box2D recomputes mass from the fixtures when the type changes, which drops the override.
  ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
  if (!std::isfinite(mass) || mass <= 0) {
    Log::Warning(fmt::format("Rigidbody2D on \"{}\": mass {} ignored, it must be above 0", Object().Path(), mass));
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  fixedRotation_ = fixed;
  if (fixed) angularVelocity_ = 0;
  if (body_ != nullptr) body_->SetFixedRotation(fixed);
}

void Rigidbody2D::SetLinearDrag(float drag) {
  // Negative damping would speed the body up, so it becomes 0.
  linearDrag_ = std::max(drag, 0.0f);
  if (body_ != nullptr) body_->SetLinearDamping(linearDrag_);
}

Vec2 Rigidbody2D::Velocity() const {
  if (body_ == nullptr) return velocity_;
  const b2Vec2 velocity = body_->GetLinearVelocity();
  return {velocity.x, velocity.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  // Only a starting value for CreateBody: once a body exists, Velocity reads Box2D and this copy
  // falls behind.
  velocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
  return body_ != nullptr ? body_->GetAngularVelocity() / kDegToRad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Box2D would still turn a body of fixed rotation that is given a spin; a fixed body does not turn at all.
  if (fixedRotation_) degreesPerSecond = 0;
  angularVelocity_ = degreesPerSecond;
  if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode mode) {
  if (body_ == nullptr) {
    Log::Warning(fmt::format("Rigidbody2D on \"{}\": force ignored, the body is not active", Object().Path()));
    return;
  }
  if (bodyType_ != BodyType::Dynamic) return;
  const b2Vec2 vector(force.x, force.y);
  // An impulse changes the velocity at once by impulse over mass: (6, 0) on a mass of 2 adds 3
  // units per second. A force is gathered and acts over the next step.
  if (mode == ForceMode::Impulse) {
    body_->ApplyLinearImpulseToCenter(vector, true);
  } else {
    body_->ApplyForceToCenter(vector, true);
  }
}

void Rigidbody2D::MovePosition(Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    Log::Warning(fmt::format("Rigidbody2D on \"{}\": MovePosition to a non-finite point ignored", Object().Path()));
    return;
  }
  // Only noted here; BeforeStep carries it out, and the last call before the step wins.
  target_ = position;
  hasTarget_ = true;
}

Vec2 Rigidbody2D::Position() const {
  // Lets relative moves add up between steps: from x = 0, moving twice to Position() plus 1 asks
  // for x = 2.
  if (hasTarget_) return target_;
  if (body_ != nullptr) {
    const b2Vec2 position = body_->GetPosition();
    return {position.x, position.y};
  }
  return GetTransform().Position().XY();
}

void Rigidbody2D::SetPosition(Vec2 position) {
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  // Cleared here as well because OnTransformChanged returns early when there is no body.
  hasTarget_ = false;
  Transform& transform = GetTransform();
  // The transform's change handling places the body.
  transform.SetPosition({position.x, position.y, transform.Position().z});
}

float Rigidbody2D::Rotation() const {
  return body_ != nullptr ? body_->GetAngle() / kDegToRad : GetTransform().Rotation();
}

void Rigidbody2D::OnTransformChanged() {
  // AfterStep writes position before rotation; without the WritingTransforms test the first write
  // could come back as a teleport with the old angle.
  if (body_ == nullptr || system_ == nullptr || system_->WritingTransforms()) return;
  const Transform& transform = GetTransform();
  const Vec2 position = transform.Position().XY();
  const float angle = transform.Rotation() * kDegToRad;
  body_->SetTransform(b2Vec2(position.x, position.y), angle);
  syncedPosition_ = position;
  syncedAngle_ = angle;
  hasTarget_ = false;
}

void Rigidbody2D::BeforeStep(float deltaTime) {
  if (body_ == nullptr) return;
  if (Object().Parent() != nullptr) {
    // A parent that moved does not tell its children: carry the body along here.
    const Transform& transform = GetTransform();
    const Vec2 position = transform.Position().XY();
    const float angle = transform.Rotation() * kDegToRad;
    // A pending move survives this: its target is in world space and is still applied below.
    if (!(position == syncedPosition_) || angle != syncedAngle_) {
      body_->SetTransform(b2Vec2(position.x, position.y), angle);
      syncedPosition_ = position;
      syncedAngle_ = angle;
    }
  }
  if (!hasTarget_) return;
  if (bodyType_ == BodyType::Static) {
    body_->SetTransform(b2Vec2(target_.x, target_.y), body_->GetAngle());
    hasTarget_ = false;
    return;
  }
  const b2Vec2 from = body_->GetPosition();
  const b2Vec2 delta(target_.x - from.x, target_.y - from.y);
  // With Box2D's stock limit of 2 units per step the threshold is 1.8. At a step of 0.02 s a move
  // of 1.5 becomes a sweep at 75 units per second, while a move of 5 is placed directly.
  if (delta.Length() > 0.9f * b2_maxTranslation) {
    // Box2D caps how far a body travels in one step; a longer move is a placement, not a sweep, and the
    // body holds still there for this step.
    savedVelocity_ = Velocity();
    body_->SetTransform(b2Vec2(target_.x, target_.y), body_->GetAngle());
    body_->SetLinearVelocity(b2Vec2(0, 0));
    movingThisStep_ = true;
    return;
  }
  // Saved before it is overwritten, so AfterStep can give back the velocity the caller set.
  savedVelocity_ = Velocity();
  // Covers the distance in exactly one step, so deltaTime must be above 0. Gravity and contacts
  // still act on a dynamic body, which may end off the target.
  body_->SetLinearVelocity(b2Vec2(delta.x / deltaTime, delta.y / deltaTime));
  movingThisStep_ = true;
}

void Rigidbody2D::AfterStep() {
  if (body_ == nullptr) return;
  if (movingThisStep_) {
    movingThisStep_ = false;
    hasTarget_ = false;
    // Whatever the step did to a moved body's velocity is discarded here, gravity and bounces
    // included.
    body_->SetLinearVelocity(b2Vec2(savedVelocity_.x, savedVelocity_.y));
    // Nothing stops a kinematic body: land exactly on the target rather than a rounding away from it.
    if (bodyType_ == BodyType::Kinematic) body_->SetTransform(b2Vec2(target_.x, target_.y), body_->GetAngle());
  }
  if (bodyType_ == BodyType::Static) return;
  const b2Vec2 position = body_->GetPosition();
  const float angle = body_->GetAngle();
  Transform& transform = GetTransform();
  // The comparison is exact, so a body that did not move leaves its transform untouched; z is
  // never taken from physics.
  if (position.x != syncedPosition_.x || position.y != syncedPosition_.y) {
    transform.SetPosition({position.x, position.y, transform.Position().z});
    syncedPosition_ = {position.x, position.y};
  }
  if (angle != syncedAngle_) {
    transform.SetRotation(angle / kDegToRad);
    syncedAngle_ = angle;
  }
}

}  // namespace runtime
