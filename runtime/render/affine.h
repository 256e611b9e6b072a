// A 2D affine map (scale, rotation, translation) composed down a transform chain in one pass.
#pragma once

#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/math_types.h"
#include "runtime/core/transform.h"

namespace runtime {

struct Affine {
  // x' = a*x + c*y + tx, y' = b*x + d*y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine Local(const Transform& transform) {
    const float radians = transform.LocalRotation() * kDegToRad;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const Vec3 scale = transform.LocalScale();
    const Vec3 position = transform.LocalPosition();
    return {cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, position.x, position.y};
  }
  // The whole chain up to the root.
  static Affine World(const GameObject& object) {
    const Affine local = Local(object.GetTransform());
    const GameObject* parent = object.Parent();
    return parent != nullptr ? Compose(World(*parent), local) : local;
  }

  // outer applied after inner.
  static Affine Compose(const Affine& outer, const Affine& inner) {
    return {outer.a * inner.a + outer.c * inner.b,
            outer.b * inner.a + outer.d * inner.b,
            outer.a * inner.c + outer.c * inner.d,
            outer.b * inner.c + outer.d * inner.d,
            outer.a * inner.tx + outer.c * inner.ty + outer.tx,
            outer.b * inner.tx + outer.d * inner.ty + outer.ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float Determinant() const { return a * d - b * c; }
  // False when the map squashes everything to a line or point (a scale of 0).
  bool Invertible() const { return std::fabs(Determinant()) > 1e-12f; }
  Vec2 ApplyInverse(Vec2 p) const {
    const float det = Determinant();
    const float x = p.x - tx;
    const float y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det};
  }
};

}  // namespace runtime
