// Scroll view dragging, inertia and edges.
#include "runtime/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/core/smooth_damp.h"
#include "runtime/core/time.h"
#include "runtime/render/affine.h"

namespace runtime {
namespace {

// Past the edge a drag moves the content less and less: the rubber band of an elastic scroll view.
float Rubber(float overStretch, float viewSize) {
  // Also keeps the division below from meeting a zero view size.
  if (viewSize <= 0) return 0;
  // Grows ever more slowly towards viewSize and keeps the sign: a stretch of 100 in a view of 200
  // gives (1 - 1 / 1.275) * 200, about 43.
  return (1 - (1 / ((std::fabs(overStretch) * 0.55f / viewSize) + 1))) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("movementType", &ScrollRect::movementType_)
      .Field("elasticity", &ScrollRect::elasticity_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::decelerationRate_)
      .Range(0, 1)
      .Property("Velocity", &ScrollRect::Velocity)
      .Operation("StopMovement", &ScrollRect::StopMovement);
}
FAIRWAY_REGISTER_COMPONENT(ScrollRect);

ScrollRect::ScrollRect() { UsePhases(PhaseFlags::LateUpdate); }

RectTransform* ScrollRect::Viewport() const {
  // Without an assigned viewport the scroll view's own rectangle serves as one.
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return Object().GetComponent<RectTransform>();
}

bool ScrollRect::PointerLocal(Vec2 screen, Vec2& local) const {
  RectTransform* viewport = Viewport();
  return viewport != nullptr && viewport->WorldToLocal(screen, local);
}

// Returns the correction to add to contentPosition so the content meets the view's edge again, or
// zero on an axis that is within bounds.
Vec2 ScrollRect::BoundsOffset(Vec2 contentPosition) const {
  RectTransform* content = Content();
  RectTransform* viewport = Viewport();
  if (content == nullptr || viewport == nullptr || movementType_ == MovementType::Unrestricted) return {};
  // The content's rectangle in the viewport's space, with the content at the asked anchored position.
  const Rect view = viewport->LocalRect();
  const Rect own = content->LocalRect();
  const Vec3 scale = content->Object().GetTransform().LocalScale();
  // Tests the asked position by shifting the current rectangle, so the content itself does not
  // move.
  const Vec2 shift = contentPosition - content->AnchoredPosition();
  const Vec3 local = content->Object().GetTransform().LocalPosition();
  // The local position is compared directly with the viewport's rectangle, which relies on the
  // content being a direct child of the viewport.
  const Vec2 origin{local.x + shift.x, local.y + shift.y};
  const float minX = origin.x + own.x * scale.x;
  const float minY = origin.y + own.y * scale.y;
  const float sizes[2] = {own.width * scale.x, own.height * scale.y};
  const float mins[2] = {minX, minY};
  const float viewMins[2] = {view.x, view.y};
  const float viewSizes[2] = {view.width, view.height};
  const Vec2 pivot = content->Pivot();
  const float pivots[2] = {pivot.x, pivot.y};
  float offset[2] = {0, 0};
  for (int32_t axis = 0; axis < 2; ++axis) {
    float low = mins[axis];
    float high = mins[axis] + sizes[axis];
    if (sizes[axis] < viewSizes[axis]) {
      // Content smaller than the view rests where its pivot puts it.
      const float excess = viewSizes[axis] - sizes[axis];
      // Widens the span to exactly the view's size, so one resting place is left. With a view of
      // 300, content of 100 and pivot 1, low drops by 200 and the content rests against the high
      // edge.
      low -= excess * pivots[axis];
      high += excess * (1 - pivots[axis]);
    }
    // The span is now at least as long as the view, so a gap can open at one end at most. Content
    // from 20 to 520 in a view from 0 to 300 gives -20.
    if (low > viewMins[axis]) {
      offset[axis] = viewMins[axis] - low;
    } else if (high < viewMins[axis] + viewSizes[axis]) {
      offset[axis] = viewMins[axis] + viewSizes[axis] - high;
    }
  }
  // A locked axis reports no offset, otherwise LateUpdate would keep trying to correct a position
  // it cannot change.
  return {horizontal_ ? offset[0] : 0, vertical_ ? offset[1] : 0};
}

void ScrollRect::SetContentPosition(Vec2 position) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  const Vec2 current = content->AnchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  RectTransform* content = Content();
  // From the press, not from where the drag threshold was crossed, so the content stays under the finger.
  if (content == nullptr || !PointerLocal(event.pressPosition, pointerStart_)) return;
  // Taking hold of the content stops any glide still running.
  velocity_ = {};
  dragging_ = true;
  contentStart_ = content->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  RectTransform* content = Content();
  Vec2 local;
  if (!dragging_ || content == nullptr || !PointerLocal(event.position, local)) return;
  // Measured from the drag's start rather than added up per event, so the edge correction of one
  // event does not build up in the next.
  Vec2 position = contentStart_ + (local - pointerStart_);
  const Vec2 offset = BoundsOffset(position);
  position += offset;
  if (movementType_ == MovementType::Elastic) {
    RectTransform* viewport = Viewport();
    const Vec2 view = viewport != nullptr ? viewport->Size() : Vec2{};
    // The position has just been pulled back to the edge, and this returns part of the overshoot.
    // Dragged 100 too far in a view of 200, the offset is -100 and the content ends about 43 past
    // the edge.
    if (offset.x != 0) position.x -= Rubber(offset.x, view.x);
    if (offset.y != 0) position.y -= Rubber(offset.y, view.y);
  }
  SetContentPosition(position);
}

// The velocity is kept, so LateUpdate can carry the content on from here.
void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  const float dt = Time::UnscaledDeltaTime();
  // The drag velocity below divides by dt.
  if (dt <= 0) return;
  Vec2 position = content->AnchoredPosition();
  const Vec2 offset = BoundsOffset(position);
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    float velocity[2] = {velocity_.x, velocity_.y};
    float at[2] = {position.x, position.y};
    const float off[2] = {offset.x, offset.y};
    for (int32_t axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && off[axis] != 0) {
        // Beyond the edge the spring takes over from inertia, starting from the current velocity
        // and aiming at the edge.
        at[axis] = SmoothDamp(at[axis], at[axis] + off[axis], velocity[axis], elasticity_, dt);
        if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
      } else if (inertia_) {
        // Raising the rate to dt makes the slowdown independent of frame length: at rate 0.25, a
        // speed of 800 is 400 after half a second and 200 after a full one.
        velocity[axis] *= std::pow(std::clamp(decelerationRate_, 0.0f, 1.0f), dt);
        // Cuts off the endless tail of the decay so the content comes to rest.
        if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
        at[axis] += velocity[axis] * dt;
      } else {
        velocity[axis] = 0;
      }
    }
    velocity_ = {horizontal_ ? velocity[0] : 0, vertical_ ? velocity[1] : 0};
    position = {at[0], at[1]};
    // Checked again at the new position, since this frame's step may have crossed the edge.
    if (movementType_ == MovementType::Clamped) position += BoundsOffset(position);
    SetContentPosition(position);
  }
  if (dragging_ && inertia_ && havePrevious_) {
    const Vec2 moved = (content->AnchoredPosition() - previousPosition_) / dt;
    // Smooths the speed so one jerky frame does not decide the throw: at dt 0.02 the blend is 0.2,
    // so 10 units moved from rest give 100 rather than 500. From 0.1 seconds up the new speed is
    // taken whole.
    const float blend = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (moved - velocity_) * blend;
  }
  // Recorded outside drags too, so the first frame of a drag compares with the frame just before
  // it.
  previousPosition_ = content->AnchoredPosition();
  havePrevious_ = true;
}

}  // namespace runtime
