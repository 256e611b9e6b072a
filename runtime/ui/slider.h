// A value between a minimum and a maximum, set by pressing or dragging along the slider; raises value-changed.
#pragma once

#include "runtime/core/enum_names.h"
#include "runtime/core/event.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/selectable.h"

namespace runtime {

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  FAIRWAY_ENUM(Direction, LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3);

  static void Describe(TypeBuilder<Slider>& type);

  float Value() const { return value_; }
  // Clamped (and rounded with whole numbers); raises value-changed when the value changes.
  void SetValue(float value);
  // For code that mirrors saved state into the widget: no event.
  void SetValueWithoutNotify(float value);
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  bool WholeNumbers() const { return wholeNumbers_; }
  Direction GetDirection() const { return direction_; }
  void SetRange(float minValue, float maxValue);
  // 0 at the minimum, 1 at the maximum.
  float NormalizedValue() const;
  Event& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

 protected:
  void Awake() override;

 private:
  float Clamp(float value) const;
  void ShowValue();
  void SetFromPointer(Vec2 screen);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Handle<RectTransform> fillRect_;
  Handle<RectTransform> handleRect_;
  Event onValueChanged_;
};

}  // namespace runtime
