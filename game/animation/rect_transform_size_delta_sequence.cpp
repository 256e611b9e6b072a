// Grows or shrinks a UI rectangle's size and back: its fields, what it records and its steps.
#include "game/animation/rect_transform_size_delta_sequence.h"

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

// Takes the rectangle's size to a set value and back to what it was. Setup, called before each
// play, records the current size delta, and Animation runs one tween to the target and a second to
// the recorded value. The hand-over follows a timed wait, so it does not depend on the tweens
// reporting their end.
void RectTransformSizeDeltaSequence::Describe(runtime::RecordBuilder<RectTransformSizeDeltaSequence>& record) {
  record.Field("_animationSizeDelta", &RectTransformSizeDeltaSequence::_animationSizeDelta)
      .Field("_ease", &RectTransformSizeDeltaSequence::_ease)
      .Field("_startDelay", &RectTransformSizeDeltaSequence::_startDelay)
      .Min(0)
      .Field("_duration", &RectTransformSizeDeltaSequence::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &RectTransformSizeDeltaSequence::_nextAnimationDelay)
      .Min(0);
}

void RectTransformSizeDeltaSequence::Setup(RectTransformSequenceAnimator& animator) {
  RectTransformSequence::Setup(animator);
  if (runtime::RectTransform* rect = _rectTransform()) _sourceSizeDelta = rect->SizeDelta();
}

runtime::Routine RectTransformSizeDeltaSequence::Animation(bool isFirst) {
  if (isFirst) co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::RectTransform* rect = _rectTransform()) {
    runtime::Sequence sequence = NewSequence();
    // The target is an end value like the recorded one, not an amount to add: from (200, 100), a
    // target of (220, 110) grows the size by 20 and 10.
    sequence.Append(runtime::UiTweens::Size(*rect, _animationSizeDelta, _duration).SetEase(_ease))
        .Append(runtime::UiTweens::Size(*rect, _sourceSizeDelta, _duration).SetEase(_ease));
  }
  // Covers both legs and the rest, 2 * 0.4 + 1 = 1.8 by default, and keeps the chain going when
  // there is no rectangle.
  co_await runtime::WaitFor{2 * _duration + _nextAnimationDelay, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(RectTransformSequence, RectTransformSizeDeltaSequence, "RectTransformSizeDeltaSequence");

}  // namespace game
