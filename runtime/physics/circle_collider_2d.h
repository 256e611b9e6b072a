// A circle collider: radius in local units, scaled by the larger of the object's x and y scale.
#pragma once

#include "runtime/physics/collider_2d.h"

namespace runtime {

class CircleCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<CircleCollider2D>& type);

  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& definition, Vec2 scale, Vec2 center, float angle) const override;
  void UpdateShape(b2Shape& shape, Vec2 scale, Vec2 center, float angle) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace runtime
