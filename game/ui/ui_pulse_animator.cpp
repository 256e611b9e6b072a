// The shared pulse routine of the widget animators.
#include "game/ui/ui_pulse_animator.h"

#include "game/core/accessibility_settings.h"
#include "runtime/tween/tweens.h"

namespace game {

void UIPulseAnimator::Describe(runtime::TypeBuilder<UIPulseAnimator>& type) {
  type.Field("_ease", &UIPulseAnimator::_ease)
      .Field("_startDelay", &UIPulseAnimator::_startDelay)
      .Min(0)
      .Field("_duration", &UIPulseAnimator::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &UIPulseAnimator::_nextAnimationDelay)
      .Min(0)
      .Field("_repeat", &UIPulseAnimator::_repeat)
      .Field("_animateOnStart", &UIPulseAnimator::_animateOnStart)
      .Field("_animateOnPause", &UIPulseAnimator::_animateOnPause)
      .Property("Animating", &UIPulseAnimator::Animating)
      .Operation("StartAnimation", &UIPulseAnimator::StartAnimation)
      .Operation("StopAnimation", &UIPulseAnimator::StopAnimation);
}

void UIPulseAnimator::Start() {
  if (_animateOnStart) StartAnimation();
}

void UIPulseAnimator::OnDisable() {
  // The routine dies with the switch-off; the flag and the widget must follow, or the next start is refused.
  if (_animating) StopAnimation();
}

void UIPulseAnimator::StartAnimation() {
  // Reduced motion keeps the widget at rest; the options start the pulse again when motion comes back.
  if (_animating || AccessibilitySettings::ReducedMotion()) return;
  _animating = true;
  everStarted_ = true;
  _animationCoroutine = StartRoutine(Animation());
}

void UIPulseAnimator::StopAnimation() {
  if (!everStarted_) return;
  StopRoutine(_animationCoroutine);
  EndPulse();
}

void UIPulseAnimator::EndPulse() {
  _animating = false;
  _animationSequence.Kill();
  _animationSequence = {};
  ApplySource();
}

runtime::Routine UIPulseAnimator::Animation() {
  co_await runtime::WaitFor{_startDelay, WaitClock()};
  _animationSequence.Kill();
  runtime::Sequence sequence = runtime::Tweens::NewSequence();
  AppendPulse(sequence);
  // The gap is part of the sequence, so each pulse starts 2 x duration + gap after the one before. A repeating
  // pulse is one endless sequence made once: a screen that pulses for minutes allocates nothing per pulse.
  sequence.AppendInterval(_nextAnimationDelay);
  if (_repeat) sequence.SetLoops(-1);
  sequence.SetUpdate(_animateOnPause);
  _animationSequence = sequence;
  if (_repeat) co_return;
  co_await runtime::WaitFor{2 * _duration + _nextAnimationDelay, WaitClock()};
  EndPulse();
}

FAIRWAY_REGISTER_COMPONENT(UIPulseAnimator);

}  // namespace game
