// Pulses an image's colour to an attention colour and back.
#pragma once

#include "game/ui/ui_pulse_animator.h"
#include "runtime/core/math_types.h"

namespace runtime {
class Image;
}  // namespace runtime

namespace game {

class UIImageColorAnimator : public UIPulseAnimator {
 public:
  static void Describe(runtime::TypeBuilder<UIImageColorAnimator>& type);

 protected:
  void RecordSource() override;
  void AppendPulse(runtime::Sequence& sequence) override;
  void ApplySource() override;

 private:
  runtime::Handle<runtime::Image> _image;
  runtime::Color _sourceColor;
  runtime::Color _animationColor = {1, 0, 0, 1};
};

}  // namespace game
