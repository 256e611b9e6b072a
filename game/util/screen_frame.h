// Where a UI rectangle lies on the screen, in the pixels (origin top-left) that web views are framed in.
#pragma once

#include "runtime/sdk/ad_types.h"

namespace runtime {
class RectTransform;
}  // namespace runtime

namespace game {

class ScreenFrame {
 public:
  // The rectangle's bounding box on screen; at least one pixel wide and high.
  static runtime::PixelRect Of(const runtime::RectTransform& rect, int32_t screenHeight);
};

}  // namespace game
