// Circle shapes for Box2D, sized by the object's scale.
#include "runtime/physics/circle_collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/type_builder.h"

namespace runtime {

// Supplies the circle geometry for Collider2D, using one Shape helper for new fixtures and for
// in-place updates. Rotation is ignored because a turned circle is the same circle, and the center
// arrives already placed in the body's frame.
FAIRWAY_REGISTER_COMPONENT(CircleCollider2D);

namespace {

constexpr float kSmallest = 1e-4f;

void Shape(b2CircleShape& shape, float radius, Vec2 scale, Vec2 center) {
  // A circle cannot stretch into an ellipse, so the larger scale wins: radius 0.5 at scale (2, -3)
  // gives 1.5.
  shape.m_radius = std::max(radius * std::max(std::fabs(scale.x), std::fabs(scale.y)), kSmallest);
  shape.m_p.Set(center.x, center.y);
}

}  // namespace

void CircleCollider2D::Describe(TypeBuilder<CircleCollider2D>& type) {
  type.Base<Collider2D>().Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
  // A non-finite radius keeps the old value; a negative one becomes 0, which Shape raises to
  // kSmallest.
  radius_ = std::isfinite(radius) ? std::max(radius, 0.0f) : radius_;
  ShapeChanged();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, b2FixtureDef& definition, Vec2 scale, Vec2 center,
                                           float /*angle*/) const {
  b2CircleShape shape;
  Shape(shape, radius_, scale, center);
  definition.shape = &shape;
  return body.CreateFixture(&definition);
}

void CircleCollider2D::UpdateShape(b2Shape& shape, Vec2 scale, Vec2 center, float /*angle*/) const {
  if (shape.GetType() == b2Shape::e_circle) Shape(static_cast<b2CircleShape&>(shape), radius_, scale, center);
}

}  // namespace runtime
