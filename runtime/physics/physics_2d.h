// The game's front to physics queries and layer masks, resolved against the current engine.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "runtime/core/math_types.h"

namespace runtime {

class Collider2D;

class Physics2D {
 public:
  static constexpr int32_t kAllLayers = -1;

  // Bit i set for each named layer; an unknown name logs a warning naming it and adds nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> layerNames);
  static int32_t NameToLayer(std::string_view layerName);

  // Colliders (triggers included) overlapping the circle on the layers of the mask, in creation order.
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int32_t layerMask = kAllLayers);
  // The same into a list the caller keeps, so a frame allocates nothing; returns the count.
  static size_t OverlapCircleNonAlloc(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                      int32_t layerMask = kAllLayers);
};

}  // namespace runtime
