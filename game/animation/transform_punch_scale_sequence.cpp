// Punches a world object's scale: its fields, what it records and its steps.
#include "game/animation/transform_punch_scale_sequence.h"

#include "game/animation/transform_sequence_animator.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/kinded.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"

namespace game {

// Plays one scale punch on the animator's own object. Setup stores the animator, through which the
// object, the clock and the hand-over are reached; Animation then waits, starts the tween, waits
// again and passes control on. Both waits belong to every pass, so a looping chain repeats the
// start delay as well.
void TransformPunchScaleSequence::Describe(runtime::RecordBuilder<TransformPunchScaleSequence>& record) {
  record.Field("_animationPunchScale", &TransformPunchScaleSequence::_animationPunchScale)
      .Field("_animationVibrato", &TransformPunchScaleSequence::_animationVibrato)
      .Min(0)
      .Field("_animationElasticity", &TransformPunchScaleSequence::_animationElasticity)
      .Field("_ease", &TransformPunchScaleSequence::_ease)
      .Field("_startDelay", &TransformPunchScaleSequence::_startDelay)
      .Min(0)
      .Field("_duration", &TransformPunchScaleSequence::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &TransformPunchScaleSequence::_nextAnimationDelay)
      .Min(0);
}

void TransformPunchScaleSequence::Setup(TransformSequenceAnimator& animator) {
  TransformSequence::Setup(animator);
  if (runtime::GameObject* object = _transform()) _sourceScale = object->GetTransform().LocalScale();
}

runtime::Routine TransformPunchScaleSequence::Animation() {
  // Not limited to the first entry of a start: with a delay of 0.5 and the other defaults, each
  // pass takes 0.5 + 1.45 = 1.95.
  co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::GameObject* object = _transform()) {
    runtime::Sequence sequence = NewSequence();
    sequence.Append(
        runtime::Tweens::PunchScale(*object, _animationPunchScale, _duration, _animationVibrato, _animationElasticity)
            .SetEase(_ease));
  }
  // Outlasts the punch by 0.05 and the rest, so the next entry does not begin while the scale is
  // still moving.
  co_await runtime::WaitFor{_duration + 0.05f + _nextAnimationDelay, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(TransformSequence, TransformPunchScaleSequence, "TransformPunchScaleSequence");

}  // namespace game
