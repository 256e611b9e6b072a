// Colliders joining and leaving bodies, placed in their body's frame and reshaped in place when scaled.
#include "runtime/physics/collider_2d.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <atomic>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/physics_system.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody_2d.h"

namespace runtime {

// Ties a collider's life to a Box2D fixture. Enabling attaches it to the nearest usable
// Rigidbody2D at or above the object, or else to a static body of its own; disabling undoes that.
// Placement expresses the shape in the carrier's frame, and the subclasses' CreateFixture and
// UpdateShape turn that into geometry. A non-null fixture_ marks the attached state, which most
// later changes check first. Transform, size and offset changes then edit the live fixture rather
// than rebuild it.
FAIRWAY_REGISTER_COMPONENT(Collider2D);

namespace {

// Ids start at 1 and the counter is atomic, so colliders built on different threads still get
// different ids.
uint32_t NextColliderId() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1);
}

// Warns once per process, not once per collider, so a scene full of colliders logs a single line.
void WarnNoPhysics(const GameObject& object) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning(
      fmt::format("Collider2D on \"{}\": no physics system is installed; colliders meet nothing", object.Path()));
}

}  // namespace

void Collider2D::Describe(TypeBuilder<Collider2D>& type) {
  type.Field("isTrigger", &Collider2D::isTrigger_)
      .Field("offset", &Collider2D::offset_)
      .Field("friction", &Collider2D::friction_)
      .Field("bounciness", &Collider2D::bounciness_)
      .Field("density", &Collider2D::density_)
      .Operation("SetIsTrigger", &Collider2D::SetIsTrigger);
}

Collider2D::Collider2D() : id_(NextColliderId()) { WatchTransform(); }

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() {
  // Detaching comes before delivery because destroying the fixture is what queues the contact
  // ends.
  PhysicsSystem* system = system_;
  Detach();
  if (system != nullptr && Object().IsDestroyed()) system->DeliverBeforeDestruction();
}

bool Collider2D::WantsAttached() const { return Enabled() && Object().ActiveInHierarchy() && !Object().IsDestroyed(); }

void Collider2D::Attach() {
  if (fixture_ != nullptr) return;
  system_ = PhysicsSystem::Current();
  if (system_ == nullptr) {
    WarnNoPhysics(Object());
    return;
  }
  Rigidbody2D* body = Object().GetComponentInParent<Rigidbody2D>();
  b2Body* carrier = nullptr;
  // A body that is disabled, inactive or destroyed does not count; the collider then stands on its
  // own static body.
  if (body != nullptr && body->Enabled() && body->Object().ActiveInHierarchy() && !body->Object().IsDestroyed()) {
    // A body that is still to be enabled in this activation takes us on itself.
    if (body->Body() == nullptr) return;
    // Must be set before Placement runs, which reads it to choose the frame.
    attached_ = body;
    carrier = body->Body();
  } else {
    const Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position.Set(position.x, position.y);
    definition.angle = transform.Rotation() * kDegToRad;
    ownBody_ = system_->Native().world.CreateBody(&definition);
    // The pose last given to Box2D is remembered so FollowParent can tell whether anything moved.
    ownPosition_ = position.XY();
    ownAngle_ = definition.angle;
    carrier = ownBody_;
  }
  Vec2 scale;
  Vec2 center;
  float angle = 0;
  Placement(scale, center, angle);
  layer_ = Object().Layer();
  b2FixtureDef definition;
  definition.isSensor = isTrigger_;
  definition.friction = std::max(friction_, 0.0f);
  definition.restitution = std::max(bounciness_, 0.0f);
  definition.density = std::max(density_, 0.0f);
  definition.filter.categoryBits = system_->CategoryBits(layer_);
  definition.filter.maskBits = system_->MaskBits(layer_);
  // The fixture holds a raw pointer to this collider, so it must be destroyed before the collider
  // is.
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixture_ = CreateFixture(*carrier, definition, scale, center, angle);
  builtScale_ = GetTransform().LossyScale();
  // Box2D recomputes the body's mass when a fixture with density is added, so ApplyMass has to
  // come after CreateFixture.
  if (attached_ != nullptr) attached_->ApplyMass();
  system_->AddCollider(*this);
  if (layer_ >= PhysicsSystem::kMaxLayers) {
    Log::Warning(fmt::format("Collider2D on \"{}\": layer {} is beyond the {} physics layers; it collides as Default",
                             Object().Path(), layer_, PhysicsSystem::kMaxLayers));
  }
}

// Order matters: the system is told while the fixture still exists, then the fixture goes, then
// the static body that carried it. The rigidbody's mass is applied last, once the fixture no
// longer counts. Without a fixture there is just attached_ to clear.
void Collider2D::Detach() {
  if (system_ == nullptr || fixture_ == nullptr) {
    attached_ = nullptr;
    return;
  }
  system_->ColliderLeaving(*this);
  b2Body* carrier = fixture_->GetBody();
  carrier->DestroyFixture(fixture_);  // Box2D ends this fixture's contacts through the queue
  fixture_ = nullptr;
  if (ownBody_ != nullptr) {
    system_->Native().world.DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  if (Rigidbody2D* body = attached_) {
    attached_ = nullptr;
    body->ApplyMass();
  }
  system_->RemoveCollider(*this);
}

void Collider2D::Placement(Vec2& scale, Vec2& center, float& angle) const {
  const Transform& transform = GetTransform();
  const Vec3 lossy = transform.LossyScale();
  scale = {lossy.x, lossy.y};
  // Here the body's frame is the object's own, so the offset needs scaling but no turning: offset
  // (1, 0) at scale 2 gives (2, 0).
  if (attached_ == nullptr || &attached_->Object() == &Object()) {
    center = {offset_.x * lossy.x, offset_.y * lossy.y};
    angle = 0;
    return;
  }
  // On an object below the body's: the shape sits where this object is, in the body's frame.
  const Transform& bodyTransform = attached_->GetTransform();
  const Vec2 world = transform.TransformPoint(offset_);
  const Vec2 relative = world - bodyTransform.Position().XY();
  // Turning by the negative body rotation takes the world offset into the body's frame. For a body
  // at (10, 0) turned 90 degrees and a point at (10, 2), relative is (0, 2) and center becomes (2,
  // 0). The resulting angle stays in degrees.
  const float radians = -bodyTransform.Rotation() * kDegToRad;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  center = {relative.x * c - relative.y * s, relative.x * s + relative.y * c};
  angle = transform.Rotation() - bodyTransform.Rotation();
}

void Collider2D::ShapeChanged() {
  // Box2D does not allow SetTransform while its world is stepping, so the fixture is left alone
  // then.
  if (fixture_ == nullptr || system_ == nullptr || system_->Stepping()) return;
  Vec2 scale;
  Vec2 center;
  float angle = 0;
  Placement(scale, center, angle);
  UpdateShape(*fixture_->GetShape(), scale, center, angle);
  builtScale_ = GetTransform().LossyScale();
  // Re-placing the body at its own pose refreshes the broad phase for the new shape; contacts carry on.
  b2Body* carrier = fixture_->GetBody();
  carrier->SetTransform(carrier->GetPosition(), carrier->GetAngle());
  // A new shape has a new area, and with it a new mass from density.
  if (attached_ != nullptr) attached_->ApplyMass();
}

void Collider2D::OnTransformChanged() {
  // Poses the physics system writes itself are not fed back into the bodies.
  if (fixture_ == nullptr || system_ == nullptr || system_->WritingTransforms()) return;
  if (ownBody_ != nullptr) {
    const Transform& transform = GetTransform();
    ownPosition_ = transform.Position().XY();
    ownAngle_ = transform.Rotation() * kDegToRad;
    ownBody_->SetTransform(b2Vec2(ownPosition_.x, ownPosition_.y), ownAngle_);
  }
  // Below a body, any move shifts the shape within the body's frame. Otherwise a move leaves the
  // shape as it was, and a changed scale alone calls for reshaping.
  const bool belowBody = attached_ != nullptr && &attached_->Object() != &Object();
  if (belowBody || !(GetTransform().LossyScale() == builtScale_)) ShapeChanged();
}

// Catches up a static body whose object has a parent. The exact comparison with the last pose
// skips SetTransform when nothing moved.
void Collider2D::FollowParent() {
  if (ownBody_ == nullptr || Object().Parent() == nullptr) return;
  const Transform& transform = GetTransform();
  const Vec2 position = transform.Position().XY();
  const float angle = transform.Rotation() * kDegToRad;
  if (position == ownPosition_ && angle == ownAngle_) return;
  ownPosition_ = position;
  ownAngle_ = angle;
  ownBody_->SetTransform(b2Vec2(position.x, position.y), angle);
}

void Collider2D::RefreshFilter() {
  if (fixture_ == nullptr || system_ == nullptr) return;
  layer_ = Object().Layer();
  // Starting from the current filter keeps its group index; SetFilterData also makes Box2D
  // re-evaluate existing contacts.
  b2Filter filter = fixture_->GetFilterData();
  filter.categoryBits = system_->CategoryBits(layer_);
  filter.maskBits = system_->MaskBits(layer_);
  fixture_->SetFilterData(filter);
}

void Collider2D::SetIsTrigger(bool trigger) {
  isTrigger_ = trigger;
  // Without a fixture the flag simply waits for Attach to read it.
  if (fixture_ != nullptr) fixture_->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
  offset_ = offset;
  ShapeChanged();
}

// Gives the carrier body's pose, not the shape's center, since offset and angle are already built
// into the shape. On false, out is left untouched.
bool Collider2D::ShapeTransform(b2Transform& out) const {
  if (fixture_ == nullptr) return false;
  out = fixture_->GetBody()->GetTransform();
  return true;
}

}  // namespace runtime
