// Slider value, its fill and handle, and pointer control.
#include "runtime/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/event_codec.h"
#include "runtime/core/game_object.h"

namespace runtime {

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Base<Selectable>()
      .Field("_minValue", &Slider::_minValue)
      .Field("_maxValue", &Slider::_maxValue)
      .Field("_value", &Slider::_value)
      .Field("_wholeNumbers", &Slider::_wholeNumbers)
      .Field("_direction", &Slider::_direction)
      .Field("_fillRect", &Slider::_fillRect)
      .Field("_handleRect", &Slider::_handleRect)
      .Field("_onValueChanged", &Slider::_onValueChanged)
      .Property("Value", &Slider::Value)
      .Operation("SetValue", &Slider::SetValue)
      .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}
FAIRWAY_REGISTER_COMPONENT(Slider);

void Slider::Awake() {
  _value = Clamp(_value);
  ShowValue();
}

float Slider::Clamp(float value) const {
  if (!std::isfinite(value)) value = _minValue;
  const float low = std::min(_minValue, _maxValue);
  const float high = std::max(_minValue, _maxValue);
  value = std::clamp(value, low, high);
  return _wholeNumbers ? std::round(value) : value;
}

float Slider::NormalizedValue() const {
  if (_maxValue == _minValue) return 0;
  return std::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetRange(float minValue, float maxValue) {
  _minValue = minValue;
  _maxValue = maxValue;
  SetValue(_value);
  ShowValue();
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Clamp(value);
  ShowValue();
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  if (clamped == _value) return;
  SetValueWithoutNotify(clamped);
  _onValueChanged.Invoke(Argument(_value));
}

void Slider::ShowValue() {
  const float t = NormalizedValue();
  const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
  const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  const int32_t axis = vertical ? 1 : 0;
  if (RectTransform* fill = _fillRect.Get()) {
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
  if (RectTransform* handle = _handleRect.Get()) {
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
  if (RectTransform* handle = _handleRect.Get()) track = handle->ParentRect();
  if (track == nullptr) {
    if (RectTransform* fill = _fillRect.Get()) track = fill->ParentRect();
  }
  if (track == nullptr) track = Object().GetComponent<RectTransform>();
  if (track == nullptr) return;
  Vec2 local;
  if (!track->WorldToLocal(screen, local)) return;
  const Rect rect = track->LocalRect();
  const bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
  const bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  const float length = vertical ? rect.height : rect.width;
  if (length <= 0) return;
  float t = vertical ? (local.y - rect.y) / length : (local.x - rect.x) / length;
  t = std::clamp(t, 0.0f, 1.0f);
  if (reversed) t = 1 - t;
  SetValue(_minValue + (_maxValue - _minValue) * t);
}

void Slider::OnPointerDown(const PointerEventData& event) {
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
