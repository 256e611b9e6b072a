// A box collider: width and height in local units, scaled and turned with the object.
#pragma once

#include "runtime/physics/collider_2d.h"

namespace runtime {

class BoxCollider2D : public Collider2D {
 public:
  static void Describe(TypeBuilder<BoxCollider2D>& type);

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& definition, Vec2 scale, Vec2 center, float angle) const override;
  void UpdateShape(b2Shape& shape, Vec2 scale, Vec2 center, float angle) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace runtime
