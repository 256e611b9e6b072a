// A value between a minimum and a maximum, set by pressing or dragging along the slider; raises value-changed.
#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/selectable.h"

namespace runtime {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  static void Describe(TypeBuilder<Slider>& type);

  float Value() const { return _value; }
  // Clamped (and rounded with whole numbers); raises value-changed when the value changes.
  void SetValue(float value);
  // For code that mirrors saved state into the widget: no event.
  void SetValueWithoutNotify(float value);
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  bool WholeNumbers() const { return _wholeNumbers; }
  Direction GetDirection() const { return _direction; }
  void SetRange(float minValue, float maxValue);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  Event& OnValueChanged() { return _onValueChanged; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 protected:
  void Awake() override;

 private:
  float Clamp(float value) const;
  void ShowValue();
  void SetFromPointer(Vec2 screen);

  float _minValue = 0;
  float _maxValue = 1;
  float _value = 0;
  bool _wholeNumbers = false;
  Direction _direction = Direction::LeftToRight;
  Handle<RectTransform> _fillRect;
  Handle<RectTransform> _handleRect;
  Event _onValueChanged;
};

}  // namespace runtime

FAIRWAY_ENUM_NAMES(runtime::Slider::Direction, {runtime::Slider::Direction::LeftToRight, "LeftToRight"},
                   {runtime::Slider::Direction::RightToLeft, "RightToLeft"},
                   {runtime::Slider::Direction::BottomToTop, "BottomToTop"},
                   {runtime::Slider::Direction::TopToBottom, "TopToBottom"});
