// Scales a world object up a little and back: its fields, what it records and its steps.
#include "game/animation/transform_single_scale_sequence.h"

#include "game/animation/transform_sequence_animator.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/kinded.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"

namespace game {

// Scales an object to a set size and back to the size it had at Setup, then lets the chain go on.
// Setup has to run before Animation, whose second tween ends on the recorded _sourceScale. The
// tweens run on their own, so Animation waits out their length by the clock before it calls
// HandOver.
void TransformSingleScaleSequence::Describe(runtime::RecordBuilder<TransformSingleScaleSequence>& record) {
  record.Field("_animationScale", &TransformSingleScaleSequence::_animationScale)
      .Field("_ease", &TransformSingleScaleSequence::_ease)
      .Field("_startDelay", &TransformSingleScaleSequence::_startDelay)
      .Min(0)
      .Field("_duration", &TransformSingleScaleSequence::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &TransformSingleScaleSequence::_nextAnimationDelay)
      .Min(0);
}

void TransformSingleScaleSequence::Setup(TransformSequenceAnimator& animator) {
  TransformSequence::Setup(animator);
  if (runtime::GameObject* object = _transform()) _sourceScale = object->GetTransform().LocalScale();
}

runtime::Routine TransformSingleScaleSequence::Animation() {
  co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::GameObject* object = _transform()) {
    // x and y are target scales, not factors, and z keeps its recorded value: a source of (2, 2,
    // 1) with x and y set to 3 goes to (3, 3, 1).
    const runtime::Vec3 up{_animationScale.x, _animationScale.y, _sourceScale.z};
    runtime::Sequence sequence = NewSequence();
    sequence.Append(runtime::Tweens::Scale(*object, up, _duration).SetEase(_ease))
        .Append(runtime::Tweens::Scale(*object, _sourceScale, _duration).SetEase(_ease));
  }
  // Each of the two tweens lasts _duration, so 0.2 with a next delay of 0.5 waits 0.9 seconds.
  // Without an object the wait and the hand-over still happen.
  co_await runtime::WaitFor{2 * _duration + _nextAnimationDelay, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(TransformSequence, TransformSingleScaleSequence, "TransformSingleScaleSequence");

}  // namespace game
