// The Play button's scale pulse.
#include "game/ui/ui_button_special_play_game_animation.h"

#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Fills in the hooks of UIPulseAnimator with a scale pulse. RecordSource stores the resting scale,
// which AppendPulse returns to at the end of each swing and ApplySource restores, so it has to run
// before either of them.
void UIButtonSpecialPlayGameAnimation::Describe(runtime::TypeBuilder<UIButtonSpecialPlayGameAnimation>& type) {
  type.Base<UIPulseAnimator>()
      .Field("_animationScale", &UIButtonSpecialPlayGameAnimation::_animationScale)
      .Field("_animateOnEnable", &UIButtonSpecialPlayGameAnimation::_animateOnEnable);
}

void UIButtonSpecialPlayGameAnimation::RecordSource() {
  _rectTransform = runtime::Handle<runtime::RectTransform>(Object().GetComponent<runtime::RectTransform>());
  _sourceScale = Object().GetTransform().LocalScale();
}

void UIButtonSpecialPlayGameAnimation::OnEnable() {
  if (!_animateOnEnable) return;
  StopAnimation();
  StartAnimation();
}

void UIButtonSpecialPlayGameAnimation::AppendPulse(runtime::Sequence& sequence) {
  // _animationScale is the target itself, not a factor: a button resting at 1 grows to 1.04, while
  // one resting at 2 would shrink to it. Depth keeps its own scale.
  const runtime::Vec3 up{_animationScale.x, _animationScale.y, _sourceScale.z};
  sequence.Append(runtime::Tweens::Scale(Object(), up, _duration).SetEase(_ease))
      .Append(runtime::Tweens::Scale(Object(), _sourceScale, _duration).SetEase(_ease));
}

void UIButtonSpecialPlayGameAnimation::ApplySource() {
  // A tween left running would overwrite the restored scale on its next step.
  runtime::Tweens::KillTarget(&Object().GetTransform());
  Object().GetTransform().SetLocalScale(_sourceScale);
}

FAIRWAY_REGISTER_COMPONENT(UIButtonSpecialPlayGameAnimation);

}  // namespace game
