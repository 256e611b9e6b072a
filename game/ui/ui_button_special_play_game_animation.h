// The Play button's breathing: its scale pulses up a little and back, and starts afresh each time its screen shows.
#pragma once

#include "game/ui/ui_pulse_animator.h"
#include "runtime/core/math_types.h"

namespace runtime {
class RectTransform;
}  // namespace runtime

namespace game {

class UIButtonSpecialPlayGameAnimation : public UIPulseAnimator {
 public:
  static void Describe(runtime::TypeBuilder<UIButtonSpecialPlayGameAnimation>& type);

  bool StartsByItself() const override { return _animateOnStart || _animateOnEnable; }

 protected:
  void OnEnable() override;
  void RecordSource() override;
  void AppendPulse(runtime::Sequence& sequence) override;
  void ApplySource() override;

 private:
  runtime::Handle<runtime::RectTransform> _rectTransform;
  runtime::Vec3 _sourceScale{1, 1, 1};
  runtime::Vec2 _animationScale{1.04f, 1.04f};
  bool _animateOnEnable = false;
};

}  // namespace game
