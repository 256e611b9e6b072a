// Blinks a label by fading its alpha down and back up, for hints that ask to be read.
#pragma once

#include "game/ui/ui_pulse_animator.h"
#include "runtime/core/math_types.h"

namespace runtime {
class Label;
}  // namespace runtime

namespace game {

class UITextAlphaAnimator : public UIPulseAnimator {
 public:
  static void Describe(runtime::TypeBuilder<UITextAlphaAnimator>& type);

 protected:
  void RecordSource() override;
  void AppendPulse(runtime::Sequence& sequence) override;
  void ApplySource() override;

 private:
  runtime::Handle<runtime::Label> _text;
  float _sourceAlpha = 1;
  float _animationAlpha = 0.5f;
};

}  // namespace game
