// The label blink: its alpha down to the animation alpha and back.
#include "game/ui/ui_text_alpha_animator.h"

#include "runtime/core/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/label.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

// Supplies the label steps for the pulse routine in UIPulseAnimator: RecordSource stores the alpha
// that AppendPulse fades back to and ApplySource restores, so it has to run before both.
void UITextAlphaAnimator::Describe(runtime::TypeBuilder<UITextAlphaAnimator>& type) {
  type.Base<UIPulseAnimator>().Field("_animationAlpha", &UITextAlphaAnimator::_animationAlpha);
}

void UITextAlphaAnimator::RecordSource() {
  _text = runtime::Handle<runtime::Label>(Object().GetComponent<runtime::Label>());
  if (runtime::Label* widget = _text.Get()) {
    _sourceAlpha = widget->Alpha();
  }
}

void UITextAlphaAnimator::AppendPulse(runtime::Sequence& sequence) {
  runtime::Label* widget = _text.Get();
  // Without a label the sequence gets no steps.
  if (widget == nullptr) return;
  // The steps run one after the other, so a pulse lasts twice _duration.
  sequence.Append(runtime::UiTweens::Fade(*widget, _animationAlpha, _duration).SetEase(_ease))
      .Append(runtime::UiTweens::Fade(*widget, _sourceAlpha, _duration).SetEase(_ease));
}

void UITextAlphaAnimator::ApplySource() {
  if (runtime::Label* widget = _text.Get()) {
    // Killed first, or a running fade could overwrite the restored alpha.
    runtime::Tweens::KillTarget(static_cast<runtime::Graphic*>(widget));
    widget->SetAlpha(_sourceAlpha);
  }
}

FAIRWAY_REGISTER_COMPONENT(UITextAlphaAnimator);

}  // namespace game
