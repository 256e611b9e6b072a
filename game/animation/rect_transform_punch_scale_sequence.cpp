// Punches a UI rectangle's scale: its fields, what it records and its steps.
#include "game/animation/rect_transform_punch_scale_sequence.h"

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/kinded.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

// Plays one scale punch as a link in the animator's chain. Before each play the animator calls
// Setup, which stores the animator that the rectangle, the clock and the hand-over are all reached
// through, and then runs the routine from Animation. That routine starts the tween, sleeps for its
// length plus a rest and hands over, so the chain is paced by waits and not by a signal from the
// tween.
void RectTransformPunchScaleSequence::Describe(runtime::RecordBuilder<RectTransformPunchScaleSequence>& record) {
  record.Field("_animationPunchScale", &RectTransformPunchScaleSequence::_animationPunchScale)
      .Field("_animationVibrato", &RectTransformPunchScaleSequence::_animationVibrato)
      .Min(0)
      .Field("_animationElasticity", &RectTransformPunchScaleSequence::_animationElasticity)
      .Field("_ease", &RectTransformPunchScaleSequence::_ease)
      .Field("_startDelay", &RectTransformPunchScaleSequence::_startDelay)
      .Min(0)
      .Field("_duration", &RectTransformPunchScaleSequence::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &RectTransformPunchScaleSequence::_nextAnimationDelay)
      .Min(0);
}

void RectTransformPunchScaleSequence::Setup(RectTransformSequenceAnimator& animator) {
  RectTransformSequence::Setup(animator);
  if (runtime::RectTransform* rect = _rectTransform()) _sourceScale = rect->Object().GetTransform().LocalScale();
}

runtime::Routine RectTransformPunchScaleSequence::Animation(bool isFirst) {
  if (isFirst) co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::RectTransform* rect = _rectTransform()) {
    runtime::Sequence sequence = NewSequence();
    sequence.Append(runtime::Tweens::PunchScale(rect->Object(), _animationPunchScale, _duration, _animationVibrato,
                                                _animationElasticity)
                        .SetEase(_ease));
  }
  // The wait has to cover the punch, or the next entry would begin on a scale still in motion.
  // With the defaults it is 0.4 + 0.05 + 1 = 1.45. It runs without a rectangle too, so the chain
  // still moves on.
  co_await runtime::WaitFor{_duration + 0.05f + _nextAnimationDelay, WaitClock()};
  HandOver();
}

// Scene files give this quoted name as the entry's kind, so changing it breaks the entries already
// saved under it.
FAIRWAY_REGISTER_KIND(RectTransformSequence, RectTransformPunchScaleSequence, "RectTransformPunchScaleSequence");

}  // namespace game
