// The pivot change and the anchor presets.
#include "game/util/rect_transform_extension.h"

#include <cmath>
#include <numbers>

#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Changes a rectangle's pivot without moving it on screen, and offers anchor presets that are
// fixed pairs of corners. SetPivot works out how far the pivot point travels, sets the new pivot
// and then shifts the local position by that way.
void RectTransformExtension::SetPivot(runtime::RectTransform& rect, runtime::Vec2 pivot) {
  runtime::Transform& transform = rect.Object().GetTransform();
  const runtime::Vec2 old = rect.Pivot();
  const runtime::Vec2 size = rect.Size();
  const runtime::Vec3 scale = transform.LocalScale();
  // The way is measured along the rectangle's own axes, scale included, before any turning. A
  // pivot going from 0.5 to 0 on a width of 200 at scale 1 gives dx = 100, so an unturned
  // rectangle's position moves 100 to the left.
  const float dx = (old.x - pivot.x) * size.x * scale.x;
  const float dy = (old.y - pivot.y) * size.y * scale.y;
  // fmod keeps the sign of its input, so -90 stays -90 here and the next line makes it 270.
  float degrees = std::fmod(transform.Rotation(), 360.0f);
  if (degrees < 0) degrees += 360.0f;
  const float theta = degrees * std::numbers::pi_v<float> / 180.0f;
  // The rectangle keeps its anchored position as its pivot moves, so it would shift; moving it back by the pivot's
  // way, turned as the rectangle is turned, leaves it in place.
  rect.SetPivot(pivot);
  // Read after the pivot change, so the shift starts from the position which that change left.
  const runtime::Vec3 local = transform.LocalPosition();
  // Turns the way by theta. At 90 degrees a dx of 100 becomes a shift of 100 down instead of left.
  transform.SetLocalPosition({local.x - (dx * std::cos(theta) - dy * std::sin(theta)),
                              local.y - (dx * std::sin(theta) + dy * std::cos(theta)), local.z});
}

void RectTransformExtension::SetTopLeftAnchor(runtime::RectTransform& rect) { rect.SetAnchors({0, 1}, {0, 1}); }
void RectTransformExtension::SetTopCenterAnchor(runtime::RectTransform& rect) { rect.SetAnchors({0.5f, 1}, {0.5f, 1}); }
void RectTransformExtension::SetTopRightAnchor(runtime::RectTransform& rect) { rect.SetAnchors({1, 1}, {1, 1}); }
// Equal minimum and maximum pin an axis to one point of the parent; 0 and 1 stretch it across.
// Here x stretches while y stays at the top edge.
void RectTransformExtension::SetTopStretchAnchor(runtime::RectTransform& rect) { rect.SetAnchors({0, 1}, {1, 1}); }
void RectTransformExtension::SetMiddleLeftAnchor(runtime::RectTransform& rect) {
  rect.SetAnchors({0, 0.5f}, {0, 0.5f});
}
void RectTransformExtension::SetMiddleCenterAnchor(runtime::RectTransform& rect) {
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
}
void RectTransformExtension::SetMiddleRightAnchor(runtime::RectTransform& rect) {
  rect.SetAnchors({1, 0.5f}, {1, 0.5f});
}
void RectTransformExtension::SetMiddleStretchAnchor(runtime::RectTransform& rect) {
  rect.SetAnchors({0, 0.5f}, {1, 0.5f});
}
void RectTransformExtension::SetBottomLeftAnchor(runtime::RectTransform& rect) { rect.SetAnchors({0, 0}, {0, 0}); }
void RectTransformExtension::SetBottomCenterAnchor(runtime::RectTransform& rect) {
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
}
void RectTransformExtension::SetBottomRightAnchor(runtime::RectTransform& rect) { rect.SetAnchors({1, 0}, {1, 0}); }
void RectTransformExtension::SetBottomStretchAnchor(runtime::RectTransform& rect) { rect.SetAnchors({0, 0}, {1, 0}); }
// In the presets whose names begin with Stretch it is the height that follows the parent, while
// the second word gives the place in x.
void RectTransformExtension::SetStretchLeftAnchor(runtime::RectTransform& rect) { rect.SetAnchors({0, 0}, {0, 1}); }
void RectTransformExtension::SetStretchCenterAnchor(runtime::RectTransform& rect) {
  rect.SetAnchors({0.5f, 0}, {0.5f, 1});
}
void RectTransformExtension::SetStretchRightAnchor(runtime::RectTransform& rect) { rect.SetAnchors({1, 0}, {1, 1}); }
void RectTransformExtension::SetStretchStretchAnchor(runtime::RectTransform& rect) { rect.SetAnchors({0, 0}, {1, 1}); }

}  // namespace game
