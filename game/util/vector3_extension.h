// Named 3D directions and component replacements, for transforms and the camera's zoom depth.
#pragma once

#include "runtime/core/math_types.h"

namespace game {

// Offers constant axis directions and small conversions that can be evaluated at compile time.
// Vectors come in by value and a new one is returned, so the caller's vector changes only when the
// result is assigned back. No state is kept.
class Vector3Extension {
 public:
  static constexpr runtime::Vec3 back{0, 0, -1};
  static constexpr runtime::Vec3 down{0, -1, 0};
  static constexpr runtime::Vec3 forward{0, 0, 1};
  static constexpr runtime::Vec3 left{-1, 0, 0};
  static constexpr runtime::Vec3 one{1, 1, 1};
  static constexpr runtime::Vec3 right{1, 0, 0};
  static constexpr runtime::Vec3 up{0, 1, 0};
  static constexpr runtime::Vec3 zero{0, 0, 0};

  // Drops z, so a trip to 2D and back loses the depth.
  static constexpr runtime::Vec2 ToVector2(runtime::Vec3 v) { return {v.x, v.y}; }
  static constexpr runtime::Vec3 NewX(runtime::Vec3 v, float x) { return {x, v.y, v.z}; }
  static constexpr runtime::Vec3 NewY(runtime::Vec3 v, float y) { return {v.x, y, v.z}; }
  // Leaves x and y alone: {1, 2, 3} with z -10 gives {1, 2, -10}.
  static constexpr runtime::Vec3 NewZ(runtime::Vec3 v, float z) { return {v.x, v.y, z}; }
  static constexpr runtime::Vec3 NewXY(runtime::Vec3 v, float x, float y) { return {x, y, v.z}; }
  static constexpr runtime::Vec3 NewXZ(runtime::Vec3 v, float x, float z) { return {x, v.y, z}; }
  static constexpr runtime::Vec3 NewYZ(runtime::Vec3 v, float y, float z) { return {v.x, y, z}; }
};

}  // namespace game
