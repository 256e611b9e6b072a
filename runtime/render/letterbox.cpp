// Letterbox arithmetic in whole pixels, so the bars on both sides differ by at most one pixel.
#include "runtime/render/letterbox.h"

#include <algorithm>

namespace runtime {

Letterbox::Letterbox(int32_t windowWidth, int32_t windowHeight)
    : windowWidth_(std::max(windowWidth, 1)), windowHeight_(std::max(windowHeight, 1)) {
  // In 64 bits, so no virtual screen is large enough to overflow the cross products.
  const int64_t wide = static_cast<int64_t>(windowWidth_) * kReferenceHeight;
  const int64_t tall = static_cast<int64_t>(windowHeight_) * kReferenceWidth;
  if (wide > tall) {
    // Wider than the game: bars left and right.
    game_.height = windowHeight_;
    game_.width = static_cast<int32_t>(std::max<int64_t>(1, (tall + kReferenceHeight / 2) / kReferenceHeight));
  } else {
    game_.width = windowWidth_;
    game_.height = static_cast<int32_t>(std::max<int64_t>(1, (wide + kReferenceWidth / 2) / kReferenceWidth));
  }
  game_.width = std::min(game_.width, windowWidth_);
  game_.height = std::min(game_.height, windowHeight_);
  game_.x = (windowWidth_ - game_.width) / 2;
  game_.y = (windowHeight_ - game_.height) / 2;
}

Vec2 Letterbox::ToGame(Vec2 windowPixel) const {
  return {windowPixel.x - static_cast<float>(game_.x), windowPixel.y - static_cast<float>(game_.y)};
}

}  // namespace runtime
