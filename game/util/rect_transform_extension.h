// Helpers for UI rectangles: a pivot change that leaves the rectangle where it is on screen, and the sixteen
// anchor presets of the layout editor.
#pragma once

#include "runtime/core/math_types.h"

namespace runtime {
class RectTransform;
}  // namespace runtime

namespace game {

class RectTransformExtension {
 public:
  // The rectangle keeps its place, size, scale and rotation on screen; only the point it turns and scales about
  // moves.
  static void SetPivot(runtime::RectTransform& rect, runtime::Vec2 pivot);

  // Each sets the minimum and maximum anchor and nothing else.
  static void SetTopLeftAnchor(runtime::RectTransform& rect);
  static void SetTopCenterAnchor(runtime::RectTransform& rect);
  static void SetTopRightAnchor(runtime::RectTransform& rect);
  static void SetTopStretchAnchor(runtime::RectTransform& rect);
  static void SetMiddleLeftAnchor(runtime::RectTransform& rect);
  static void SetMiddleCenterAnchor(runtime::RectTransform& rect);
  static void SetMiddleRightAnchor(runtime::RectTransform& rect);
  static void SetMiddleStretchAnchor(runtime::RectTransform& rect);
  static void SetBottomLeftAnchor(runtime::RectTransform& rect);
  static void SetBottomCenterAnchor(runtime::RectTransform& rect);
  static void SetBottomRightAnchor(runtime::RectTransform& rect);
  static void SetBottomStretchAnchor(runtime::RectTransform& rect);
  static void SetStretchLeftAnchor(runtime::RectTransform& rect);
  static void SetStretchCenterAnchor(runtime::RectTransform& rect);
  static void SetStretchRightAnchor(runtime::RectTransform& rect);
  static void SetStretchStretchAnchor(runtime::RectTransform& rect);
};

}  // namespace game
