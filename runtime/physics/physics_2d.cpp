// Layer masks from names and circle-overlap queries for the game.
#include "runtime/physics/physics_2d.h"

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/physics/physics_system.h"

namespace runtime {

// Forwards layer lookups and circle queries to whichever engine and physics system are current at
// the call, so that with none installed a name resolves to -1 and a query gives an empty list.
int32_t Physics2D::NameToLayer(std::string_view layerName) {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->LayerIndex(layerName) : -1;
}

int32_t Physics2D::GetMask(std::initializer_list<std::string_view> layerNames) {
  uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    const int32_t layer = NameToLayer(name);
    if (layer < 0 || layer >= 32) {
      Log::Warning(fmt::format("Physics2D: no layer named \"{}\"; left out of the mask", name));
      continue;
    }
    // Layers 0 and 3 give 1 | 8 = 9. Layer 31 lands on the sign bit, which is why the mask is
    // built unsigned.
    mask |= 1u << layer;
  }
  return static_cast<int32_t>(mask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int32_t layerMask) {
  std::vector<Collider2D*> results;
  OverlapCircleNonAlloc(center, radius, results, layerMask);
  return results;
}

size_t Physics2D::OverlapCircleNonAlloc(Vec2 center, float radius, std::vector<Collider2D*>& results,
                                        int32_t layerMask) {
  // OverlapCircle appends to the list, so an earlier call's hits must go first or they would be
  // counted again.
  results.clear();
  if (PhysicsSystem* system = PhysicsSystem::Current()) system->OverlapCircle(center, radius, layerMask, results);
  return results.size();
}

}  // namespace runtime
