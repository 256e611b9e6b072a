// Reading and keeping the accessibility choices.
#include "game/core/accessibility_settings.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "game/diagnostics/debug.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/player_settings.h"
#include "runtime/platform/settings.h"

namespace game {

// Looks up the player's choices in the platform settings on each call and holds no copy, so
// callers ask again whenever they need an answer. With no platform services the getters fall back
// to full motion and the first interface scale, and Keep does nothing. The two transition helpers
// build on ReducedMotion, so length and curve change together.
bool AccessibilitySettings::ReducedMotion() {
  const runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull();
  return platform != nullptr && platform->GetSettings().GetBool(kReducedMotionKey, false);
}

int32_t AccessibilitySettings::InterfaceScalePercent() {
  const runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return kInterfaceScales.front();
  const double asked = platform->GetSettings().GetNumber(kInterfaceScaleKey, kInterfaceScales.front());
  int32_t best = kInterfaceScales.front();
  for (const int32_t each : kInterfaceScales) {
    // The strict comparison lets the earlier, smaller size win a tie: 112.5 is 12.5 away from both
    // 100 and 125 and gives 100. A value of 130 gives 125, and 900 gives 150.
    if (std::fabs(asked - each) < std::fabs(asked - best)) best = each;
  }
  return best;
}

float AccessibilitySettings::TransitionDuration(float duration) { return ReducedMotion() ? duration * 0.5f : duration; }

runtime::Tween::Ease AccessibilitySettings::TransitionEase(runtime::Tween::Ease ease) {
  return ReducedMotion() ? runtime::Tween::Ease::OutQuad : ease;
}

void AccessibilitySettings::Keep(std::string_view key, std::string_view value) {
  runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return;
  const runtime::Result kept =
      runtime::PlayerSettings::Store(platform->GetDataFolder().Path(), platform->GetSettings(), key, value);
  if (!kept) Debug::LogWarning(fmt::format("AccessibilitySettings: the {} choice is not kept: {}", key, kept.error));
}

}  // namespace game
