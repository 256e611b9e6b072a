// The label colour pulse: to the attention colour and back.
#include "game/ui/ui_text_color_animator.h"

#include "runtime/core/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/label.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

// Supplies the colour steps for the pulse routine in UIPulseAnimator: RecordSource stores the
// colour that AppendPulse returns to and ApplySource restores, so it has to run before both.
void UITextColorAnimator::Describe(runtime::TypeBuilder<UITextColorAnimator>& type) {
  type.Base<UIPulseAnimator>().Field("_animationColor", &UITextColorAnimator::_animationColor);
}

void UITextColorAnimator::RecordSource() {
  _text = runtime::Handle<runtime::Label>(Object().GetComponent<runtime::Label>());
  if (runtime::Label* widget = _text.Get()) {
    _sourceColor = widget->GetColor();
  }
}

void UITextColorAnimator::AppendPulse(runtime::Sequence& sequence) {
  runtime::Label* widget = _text.Get();
  // Without a label the sequence gets no steps.
  if (widget == nullptr) return;
  // At a _duration of 0.4 the way there and back takes 0.8.
  sequence.Append(runtime::UiTweens::Color(*widget, _animationColor, _duration).SetEase(_ease))
      .Append(runtime::UiTweens::Color(*widget, _sourceColor, _duration).SetEase(_ease));
}

void UITextColorAnimator::ApplySource() {
  if (runtime::Label* widget = _text.Get()) {
    // Killed first, or a running tween could overwrite the restored colour.
    runtime::Tweens::KillTarget(static_cast<runtime::Graphic*>(widget));
    widget->SetColor(_sourceColor);
  }
}

FAIRWAY_REGISTER_COMPONENT(UITextColorAnimator);

}  // namespace game
