// Pulses a label's colour to an attention colour and back.
#pragma once

#include "game/ui/ui_pulse_animator.h"
#include "runtime/core/math_types.h"

namespace runtime {
class Label;
}  // namespace runtime

namespace game {

class UITextColorAnimator : public UIPulseAnimator {
 public:
  static void Describe(runtime::TypeBuilder<UITextColorAnimator>& type);

 protected:
  void RecordSource() override;
  void AppendPulse(runtime::Sequence& sequence) override;
  void ApplySource() override;

 private:
  runtime::Handle<runtime::Label> _text;
  runtime::Color _sourceColor;
  runtime::Color _animationColor = {1, 0, 0, 1};
};

}  // namespace game
