// Moves a world object along way-points: its fields, what it records and its steps.
#include "game/animation/transform_world_position_sequence.h"

#include "game/animation/transform_sequence_animator.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/kinded.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"

namespace game {

// Strings the way-points into one tween sequence, then waits out their summed time before handing
// over to the chain. The tweens and the wait run separately, so a way-point must take the same
// time in both loops of Animation.
void TransformWorldPositionSequence::Describe(runtime::RecordBuilder<TransformWorldPositionSequence>& record) {
  record.Field("_worldPositionData", &TransformWorldPositionSequence::_worldPositionData);
}

runtime::Routine TransformWorldPositionSequence::Animation() {
  if (_worldPositionData.empty()) {
    // With nothing to play, the hand-over still comes a frame later, so a looping chain of empty
    // entries cannot go round within one frame.
    co_await runtime::NextFrame{};
    HandOver();
    co_return;
  }
  float total = 0;
  if (runtime::GameObject* object = _transform()) {
    runtime::Sequence sequence = NewSequence();
    for (const WorldPositionData& point : _worldPositionData) {
      sequence.AppendInterval(point.DelayUntilStart);
      if (const runtime::GameObject* target = point.Position.Get()) {
        // The goal is read while the sequence is built, so a target that moves later does not
        // change it.
        sequence.Append(runtime::Tweens::Move(*object, target->GetTransform().LocalPosition(), point.Duration)
                            .SetEase(point.EaseType));
      } else {
        // A point without a target still uses up its time, which keeps the later points on
        // schedule.
        sequence.AppendInterval(point.Duration);
      }
    }
  }
  // Summed outside the object check, so the wait is the same without an object: points of 0.5 + 1
  // and 0 + 2 seconds give 3.5.
  for (const WorldPositionData& point : _worldPositionData) total += point.DelayUntilStart + point.Duration;
  co_await runtime::WaitFor{total, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(TransformSequence, TransformWorldPositionSequence, "TransformWorldPositionSequence");

}  // namespace game
