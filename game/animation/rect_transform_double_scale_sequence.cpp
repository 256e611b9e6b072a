// Bounces a UI rectangle twice: its fields, what it records and its steps.
#include "game/animation/rect_transform_double_scale_sequence.h"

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

// Plays two bounces on a UI rectangle, each going out to a scale and back to the rest scale. Setup
// must run first, because it records that rest scale. Animation then queues the four steps, waits
// out their total time on its own clock, and hands over to the next entry.
void RectTransformDoubleScaleSequence::Describe(runtime::RecordBuilder<RectTransformDoubleScaleSequence>& record) {
  record.Field("_animationFirstScale", &RectTransformDoubleScaleSequence::_animationFirstScale)
      .Field("_animationSecondScale", &RectTransformDoubleScaleSequence::_animationSecondScale)
      .Field("_ease", &RectTransformDoubleScaleSequence::_ease)
      .Field("_startDelay", &RectTransformDoubleScaleSequence::_startDelay)
      .Min(0)
      .Field("_firstScaleDuration", &RectTransformDoubleScaleSequence::_firstScaleDuration)
      .Min(0)
      .Field("_secondScaleDuration", &RectTransformDoubleScaleSequence::_secondScaleDuration)
      .Min(0)
      .Field("_nextAnimationDelay", &RectTransformDoubleScaleSequence::_nextAnimationDelay)
      .Min(0);
}

// The rest scale is read once here and not on each pass, so a bounce cut short halfway cannot
// become the new rest scale.
void RectTransformDoubleScaleSequence::Setup(RectTransformSequenceAnimator& animator) {
  RectTransformSequence::Setup(animator);
  if (runtime::RectTransform* rect = _rectTransform()) _sourceScale = rect->Object().GetTransform().LocalScale();
}

// The start delay applies to the first pass only; later passes are spaced by _nextAnimationDelay.
runtime::Routine RectTransformDoubleScaleSequence::Animation(bool isFirst) {
  if (isFirst) co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::RectTransform* rect = _rectTransform()) {
    runtime::GameObject& object = rect->Object();
    runtime::Sequence sequence = NewSequence();
    // The ease shapes the whole bounce; the steps keep the default curve.
    sequence.Append(runtime::Tweens::Scale(object, _animationFirstScale, _firstScaleDuration))
        .Append(runtime::Tweens::Scale(object, _sourceScale, _firstScaleDuration))
        .Append(runtime::Tweens::Scale(object, _animationSecondScale, _secondScaleDuration))
        .Append(runtime::Tweens::Scale(object, _sourceScale, _secondScaleDuration));
    sequence.SetEase(_ease);
  }
  // Each duration counts twice, for the way out and the way back. The default values give 0.4 +
  // 0.4 + 0.05 + 0.8 = 1.65 seconds. The wait also runs when there is no rectangle, so the chain
  // keeps its timing.
  co_await runtime::WaitFor{2 * _firstScaleDuration + 2 * _secondScaleDuration + 0.05f + _nextAnimationDelay,
                            WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(RectTransformSequence, RectTransformDoubleScaleSequence, "RectTransformDoubleScaleSequence");

}  // namespace game
