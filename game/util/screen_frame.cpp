// A UI rectangle's corners turned into a screen frame.
#include "game/util/screen_frame.h"

#include <algorithm>
#include <cmath>

#include "runtime/ui/rect_transform.h"

namespace game {

runtime::PixelRect ScreenFrame::Of(const runtime::RectTransform& rect, int32_t screenHeight) {
  // Corners come bottom-left first in screen pixels with y up; a frame wants the top-left corner, y down.
  const auto corners = rect.WorldCorners();
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const runtime::Vec2& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    bottom = std::min(bottom, corner.y);
    top = std::max(top, corner.y);
  }
  return {static_cast<int32_t>(std::lround(left)),
          static_cast<int32_t>(std::lround(static_cast<float>(screenHeight) - top)),
          std::max(1, static_cast<int32_t>(std::lround(right - left))),
          std::max(1, static_cast<int32_t>(std::lround(top - bottom)))};
}

}  // namespace game
