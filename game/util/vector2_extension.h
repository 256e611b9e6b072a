// Named 2D directions and one-component replacements, as the golfer and the spawner use them.
#pragma once

#include <cmath>

#include "runtime/core/math_types.h"

namespace game {

class Vector2Extension {
 public:
  static constexpr runtime::Vec2 down{0, -1};
  static constexpr runtime::Vec2 left{-1, 0};
  static constexpr runtime::Vec2 one{1, 1};
  static constexpr runtime::Vec2 right{1, 0};
  static constexpr runtime::Vec2 up{0, 1};
  static constexpr runtime::Vec2 zero{0, 0};
  static constexpr runtime::Vec2 half{0.5f, 0.5f};

  static constexpr runtime::Vec3 ToVector3(runtime::Vec2 v) { return {v.x, v.y, 0}; }
  static constexpr runtime::Vec2 NewX(runtime::Vec2 v, float x) { return {x, v.y}; }
  static constexpr runtime::Vec2 NewY(runtime::Vec2 v, float y) { return {v.x, y}; }

  // A unit vector, or zero for one shorter than 1e-5: the game's shots and pushes never go along noise.
  static runtime::Vec2 DirectionOrZero(runtime::Vec2 v) {
    const float length = v.Length();
    return length >= 1e-5f ? runtime::Vec2{v.x / length, v.y / length} : runtime::Vec2{};
  }
  // The z rotation in degrees that points an object's up axis along the direction.
  static float UpRotation(runtime::Vec2 direction) { return std::atan2(direction.y, direction.x) * 57.29578f - 90.0f; }
};

}  // namespace game
