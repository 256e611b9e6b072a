// What the widget pulses share: a routine that plays a two-step tween sequence (to the animation value and back),
// waits, and repeats, on game time or, for widgets that keep pulsing over a pause, on real time.
//
// StartAnimation while pulsing does nothing. StopAnimation puts the widget back to the value it had at creation at
// once; it does nothing before the first start. Switching the widget off stops the pulse the same way, so the next
// start begins afresh.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tween.h"

namespace game {

class UIPulseAnimator : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIPulseAnimator>& type);

  void StartAnimation();
  void StopAnimation();
  bool Animating() const { return _animating; }
  // Pulses as soon as it is created or shown, with no one asking.
  virtual bool StartsByItself() const { return _animateOnStart; }

 protected:
  void Awake() override { RecordSource(); }
  void Start() override;
  void OnDisable() override;

  // Takes the widget and remembers its own value; called at creation.
  virtual void RecordSource() = 0;
  // The two steps of one pulse, each `_duration` long with `_ease`.
  virtual void AppendPulse(runtime::Sequence& sequence) = 0;
  // Puts the remembered value back at once.
  virtual void ApplySource() = 0;

  runtime::Routine Animation();
  runtime::Clock WaitClock() const { return _animateOnPause ? runtime::Clock::Real : runtime::Clock::Game; }

  runtime::Tween::Ease _ease = runtime::Tween::Ease::OutSine;
  float _startDelay = 0;
  float _duration = 0.4f;
  float _nextAnimationDelay = 1;
  bool _repeat = true;
  bool _animateOnStart = false;
  bool _animateOnPause = false;
  bool _animating = false;
  runtime::RoutineHandle _animationCoroutine;
  runtime::Sequence _animationSequence;

 private:
  void EndPulse();
  bool everStarted_ = false;
};

}  // namespace game
