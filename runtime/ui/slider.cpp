// Slider value, its fill and handle, and pointer control.
#include "runtime/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/event_codec.h"
#include "runtime/core/game_object.h"

namespace runtime {

// Holds a number within a range and mirrors it in the anchors of an optional fill and handle.
// Presses and drags go through SetFromPointer, which turns a screen point into a value and passes
// it to SetValue. From there Clamp applies the range, SetValueWithoutNotify stores and shows the
// result, and listeners are called last, when the value did change.
void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Base<Selectable>()
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("value", &Slider::value_)
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("handleRect", &Slider::handleRect_)
      .Field("onValueChanged", &Slider::onValueChanged_)
      .Property("Value", &Slider::Value)
      .Operation("SetValue", &Slider::SetValue)
      .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}
FAIRWAY_REGISTER_COMPONENT(Slider);

void Slider::Awake() {
  // A loaded value may lie outside the range; it is corrected here without raising the event.
  value_ = Clamp(value_);
  ShowValue();
}

float Slider::Clamp(float value) const {
  // NaN and both infinities become minValue_; std::clamp alone would not remove a NaN.
  if (!std::isfinite(value)) value = minValue_;
  // std::clamp needs the lower bound first, and minValue_ may be the larger end.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  value = std::clamp(value, low, high);
  return wholeNumbers_ ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  // Works for a reversed range too: 4 between 10 and 0 gives (4 - 10) / (0 - 10) = 0.6.
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetRange(float minValue, float maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
  SetValue(value_);
  // SetValue returns early when the value stays the same, yet its place can move: 5 sits at 0.5 in
  // 0 to 10, but at 0.25 in 0 to 20.
  ShowValue();
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  ShowValue();
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == value_) return;
  SetValueWithoutNotify(clamped);
  onValueChanged_.Invoke(Argument(value_));
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const int32_t axis = vertical ? 1 : 0;
  if (RectTransform* fill = fillRect_.Get()) {
    Vec2 low = fill->AnchorMin();
    Vec2 high = fill->AnchorMax();
    float* lowAxis = axis == 0 ? &low.x : &low.y;
    float* highAxis = axis == 0 ? &high.x : &high.y;
    if (reversed) {
      *lowAxis = 1 - t;
      *highAxis = 1;
    } else {
      *lowAxis = 0;
      *highAxis = t;
    }
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    Vec2 low = handle->AnchorMin();
    Vec2 high = handle->AnchorMax();
    const float at = reversed ? 1 - t : t;
    (axis == 0 ? low.x : low.y) = at;
    (axis == 0 ? high.x : high.y) = at;
    handle->SetAnchors(low, high);
  }
}

void Slider::SetFromPointer(Vec2 screen) {
  // The track is the handle's (or fill's) parent rectangle, else the slider's own.
  RectTransform* track = nullptr;
  if (RectTransform* handle = handleRect_.Get()) track = handle->ParentRect();
  if (track == nullptr) {
    if (RectTransform* fill = fillRect_.Get()) track = fill->ParentRect();
  }
  if (track == nullptr) track = Object().GetComponent<RectTransform>();
  if (track == nullptr) return;
  Vec2 local;
  if (!track->WorldToLocal(screen, local)) return;
  const Rect rect = track->LocalRect();
  const bool vertical = direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const float length = vertical ? rect.height : rect.width;
  if (length <= 0) return;
  // With rect.x = -100, width 200 and local.x = 50, t is 0.75; left to right on a 0 to 10 range
  // that sets 7.5.
  float t = vertical ? (local.y - rect.y) / length : (local.x - rect.x) / length;
  t = std::clamp(t, 0.0f, 1.0f);
  if (reversed) t = 1 - t;
  SetValue(minValue_ + (maxValue_ - minValue_) * t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  // The base records the press and starts its tint before listeners hear of a new value.
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnBeginDrag(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace runtime
