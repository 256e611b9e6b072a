// Fits the portrait game into any window shape at its own aspect, with bars on the sides or above and below,
// and maps window pixels into the game's picture.
#pragma once

#include <cstdint>

#include "runtime/core/math_types.h"

namespace runtime {

class Letterbox {
 public:
  // The picture the game is designed for; its aspect is kept in every window.
  static constexpr int32_t kReferenceWidth = 540;
  static constexpr int32_t kReferenceHeight = 960;
  // Below this the buttons' labels stop being readable; the window refuses to shrink further.
  static constexpr int32_t kMinimumWindowWidth = 270;
  static constexpr int32_t kMinimumWindowHeight = 360;

  struct Area {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    constexpr bool operator==(const Area&) const = default;
  };

  Letterbox() = default;
  // The largest centred area of the reference aspect inside the window (at least one pixel each way).
  Letterbox(int32_t windowWidth, int32_t windowHeight);

  const Area& Game() const { return game_; }
  int32_t WindowWidth() const { return windowWidth_; }
  int32_t WindowHeight() const { return windowHeight_; }
  // True when bars are drawn, so the host knows the window holds more than the game.
  bool HasBars() const { return game_.width != windowWidth_ || game_.height != windowHeight_; }

  // A window pixel (origin top-left) as a pixel of the game's picture (origin top-left). Points on the bars map
  // outside the picture, so a press there misses every button.
  Vec2 ToGame(Vec2 windowPixel) const;

 private:
  int32_t windowWidth_ = kReferenceWidth;
  int32_t windowHeight_ = kReferenceHeight;
  Area game_{0, 0, kReferenceWidth, kReferenceHeight};
};

}  // namespace runtime
