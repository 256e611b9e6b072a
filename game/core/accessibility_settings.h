// The player's accessibility choices, read from the settings wherever the game needs them: reduced motion (no
// camera shake, no pulsing or bouncing menu animations, shorter screen transitions) and the interface size. They
// belong to the device, so they are kept in the player's settings file, never in the save.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/core/result.h"
#include "runtime/tween/tween.h"

namespace game {

class AccessibilitySettings {
 public:
  static constexpr const char* kReducedMotionKey = "accessibility.reduced_motion";
  static constexpr const char* kInterfaceScaleKey = "accessibility.ui_scale";
  // The interface sizes on offer, in percent of the shipped layout.
  static constexpr std::array<int32_t, 3> kInterfaceScales{100, 125, 150};

  static bool ReducedMotion();
  // One of kInterfaceScales; anything else in the settings reads as the nearest one.
  static int32_t InterfaceScalePercent();
  static float InterfaceScale() { return static_cast<float>(InterfaceScalePercent()) / 100.0f; }

  // A screen transition's length and curve: under reduced motion half as long and without an overshoot.
  static float TransitionDuration(float duration);
  static runtime::Tween::Ease TransitionEase(runtime::Tween::Ease ease);

  // Sets the value and keeps it in the player's settings file; a failure to write is logged, the value still holds.
  static void Keep(std::string_view key, std::string_view value);
};

}  // namespace game
