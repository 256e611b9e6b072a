// Box shapes for Box2D, sized by the object's scale and turned in the body's frame.
#include "runtime/physics/box_collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/type_builder.h"

namespace runtime {

// Supplies the box geometry that Collider2D asks for when it builds or reshapes a fixture.
// Creation and update both go through Shape, so a box resized in place matches one built afresh.
FAIRWAY_REGISTER_COMPONENT(BoxCollider2D);

namespace {

// Keeps a zero size or scale from giving Box2D a polygon with no area.
constexpr float kSmallestHalf = 1e-3f;

void Shape(b2PolygonShape& shape, Vec2 size, Vec2 scale, Vec2 center, float angle) {
  // The absolute value lets mirrored objects work: width 2 at scale -3 gives a half width of 3.
  const float halfWidth = std::max(std::fabs(size.x * scale.x) * 0.5f, kSmallestHalf);
  const float halfHeight = std::max(std::fabs(size.y * scale.y) * 0.5f, kSmallestHalf);
  shape.SetAsBox(halfWidth, halfHeight, b2Vec2(center.x, center.y), angle * kDegToRad);
}

}  // namespace

void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& type) {
  type.Base<Collider2D>().Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 size) {
  // One non-finite component rejects the whole size and the old one stays.
  if (std::isfinite(size.x) && std::isfinite(size.y)) size_ = size;
  ShapeChanged();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, b2FixtureDef& definition, Vec2 scale, Vec2 center,
                                        float angle) const {
  b2PolygonShape shape;
  Shape(shape, size_, scale, center, angle);
  // A local shape is enough, because Box2D clones it in CreateFixture.
  definition.shape = &shape;
  return body.CreateFixture(&definition);
}

void BoxCollider2D::UpdateShape(b2Shape& shape, Vec2 scale, Vec2 center, float angle) const {
  if (shape.GetType() == b2Shape::e_polygon) Shape(static_cast<b2PolygonShape&>(shape), size_, scale, center, angle);
}

}  // namespace runtime
