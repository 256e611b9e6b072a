// The image colour pulse: to the attention colour and back.
#include "game/ui/ui_image_color_animator.h"

#include "runtime/core/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

// Supplies the colour steps for the pulse that UIPulseAnimator runs. RecordSource keeps the image
// and its colour, the base routine calls AppendPulse to build a pulse, and EndPulse calls
// ApplySource to put the recorded colour back.
void UIImageColorAnimator::Describe(runtime::TypeBuilder<UIImageColorAnimator>& type) {
  type.Base<UIPulseAnimator>().Field("_animationColor", &UIImageColorAnimator::_animationColor);
}

void UIImageColorAnimator::RecordSource() {
  _image = runtime::Handle<runtime::Image>(Object().GetComponent<runtime::Image>());
  if (runtime::Image* widget = _image.Get()) {
    _sourceColor = widget->GetColor();
  }
}

void UIImageColorAnimator::AppendPulse(runtime::Sequence& sequence) {
  runtime::Image* widget = _image.Get();
  if (widget == nullptr) return;
  // Each tween lasts _duration, which the base class counts on when it waits 2 * _duration plus
  // the gap: 0.5 and a gap of 1 make 2 seconds.
  sequence.Append(runtime::UiTweens::Color(*widget, _animationColor, _duration).SetEase(_ease))
      .Append(runtime::UiTweens::Color(*widget, _sourceColor, _duration).SetEase(_ease));
}

void UIImageColorAnimator::ApplySource() {
  if (runtime::Image* widget = _image.Get()) {
    // Killed before the colour is set, since a tween left running could write over it.
    runtime::Tweens::KillTarget(static_cast<runtime::Graphic*>(widget));
    widget->SetColor(_sourceColor);
  }
}

FAIRWAY_REGISTER_COMPONENT(UIImageColorAnimator);

}  // namespace game
