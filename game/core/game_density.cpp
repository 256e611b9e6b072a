// The density setting, read once by each controller that scales by it.
#include "game/core/game_density.h"

#include <algorithm>
#include <cmath>

#include "game/diagnostics/debug.h"
#include "runtime/platform/platform_services.h"

namespace game {

// Turns the density setting into a usable factor, falling back to 1 without a finite number, and
// applies it to counts.
float GameDensity::Read() {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return 1.0f;
  const double value = platform->GetSettings().GetNumber("game.density", 1.0);
  // NaN would pass through the clamp unchanged.
  if (!std::isfinite(value)) return 1.0f;
  const float clamped = std::clamp(static_cast<float>(value), kLeast, kMost);
  if (clamped != static_cast<float>(value)) {
    Debug::LogWarning("game.density is kept within 0.1..20");
  }
  return clamped;
}

int32_t GameDensity::Scale(int32_t count, float density) {
  if (count <= 0) return count;
  // A count of 3 at density 0.1 gives 0.3, rounds to 0 and is raised to 1.
  return std::max(1, static_cast<int32_t>(std::lround(static_cast<double>(count) * density)));
}

}  // namespace game
