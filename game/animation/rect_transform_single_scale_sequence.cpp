// Scales a UI rectangle up a little and back: its fields, what it records and its steps.
#include "game/animation/rect_transform_single_scale_sequence.h"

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

// Scales the rectangle to a set size and back to the scale it had when the entry began. Setup
// records that scale just before each play, and Animation uses it as the end of the second tween.
// Both tweens sit in one sequence, and the routine sleeps for their joint length before it hands
// over.
void RectTransformSingleScaleSequence::Describe(runtime::RecordBuilder<RectTransformSingleScaleSequence>& record) {
  record.Field("_animationScale", &RectTransformSingleScaleSequence::_animationScale)
      .Field("_ease", &RectTransformSingleScaleSequence::_ease)
      .Field("_startDelay", &RectTransformSingleScaleSequence::_startDelay)
      .Min(0)
      .Field("_duration", &RectTransformSingleScaleSequence::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &RectTransformSingleScaleSequence::_nextAnimationDelay)
      .Min(0);
}

void RectTransformSingleScaleSequence::Setup(RectTransformSequenceAnimator& animator) {
  // Needed first, since _rectTransform goes through the animator stored here.
  RectTransformSequence::Setup(animator);
  if (runtime::RectTransform* rect = _rectTransform()) _sourceScale = rect->Object().GetTransform().LocalScale();
}

runtime::Routine RectTransformSingleScaleSequence::Animation(bool isFirst) {
  if (isFirst) co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::RectTransform* rect = _rectTransform()) {
    runtime::GameObject& object = rect->Object();
    // An absolute target, not a factor: a rectangle resting at 2 shrinks to 1.04 with the
    // defaults. Depth keeps its recorded value, so only x and y move.
    const runtime::Vec3 up{_animationScale.x, _animationScale.y, _sourceScale.z};
    runtime::Sequence sequence = NewSequence();
    sequence.Append(runtime::Tweens::Scale(object, up, _duration).SetEase(_ease))
        .Append(runtime::Tweens::Scale(object, _sourceScale, _duration).SetEase(_ease));
  }
  // Two tweens of _duration each, then the rest: 2 * 0.4 + 1 = 1.8 with the defaults.
  co_await runtime::WaitFor{2 * _duration + _nextAnimationDelay, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(RectTransformSequence, RectTransformSingleScaleSequence, "RectTransformSingleScaleSequence");

}  // namespace game
