// Spins a UI rectangle one whole turn: its fields, what it records and its steps.
#include "game/animation/rect_transform_full_rotation_sequence.h"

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

// Turns a UI rectangle once around z, waits, and hands over to the next entry. Each pass of
// Animation first brings the angle back into one turn, then queues a single rotation whose sign
// comes from the direction setting. A setting for another axis skips the turn but keeps the
// waiting time and the handover.
void RectTransformFullRotationSequence::Describe(runtime::RecordBuilder<RectTransformFullRotationSequence>& record) {
  record.Field("_rotateDirectionType", &RectTransformFullRotationSequence::_rotateDirectionType)
      .Field("_rotateAxisType", &RectTransformFullRotationSequence::_rotateAxisType)
      .Field("_ease", &RectTransformFullRotationSequence::_ease)
      .Field("_startDelay", &RectTransformFullRotationSequence::_startDelay)
      .Min(0)
      .Field("_duration", &RectTransformFullRotationSequence::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &RectTransformFullRotationSequence::_nextAnimationDelay)
      .Min(0);
}

void RectTransformFullRotationSequence::Setup(RectTransformSequenceAnimator& animator) {
  RectTransformSequence::Setup(animator);
  if (runtime::RectTransform* rect = _rectTransform()) {
    _sourceRotation = {0, 0, runtime::Tweens::NormalizedDegrees(rect->Object().GetTransform().LocalRotation())};
  }
}

// Only the first pass waits for _startDelay; later passes begin as soon as they are called.
runtime::Routine RectTransformFullRotationSequence::Animation(bool isFirst) {
  if (isFirst) co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::RectTransform* rect = _rectTransform()) {
    if (_rotateAxisType == RotateAxisType::Z) {
      runtime::Transform& transform = rect->Object().GetTransform();
      // A whole turn ends where it began; taken back into one turn, the next pass turns again from there.
      transform.SetLocalRotation(runtime::Tweens::NormalizedDegrees(transform.LocalRotation()));
      // Starting at 0, a forward pass ends at -360. Brought back to 0 by the line above, the next
      // pass again has a full turn ahead; left at -360 it would already be at its end value.
      const float end = _rotateDirectionType == RotateDirectionType::Forwards ? -360.0f : 360.0f;
      runtime::Sequence sequence = NewSequence();
      sequence.Append(
          runtime::Tweens::RotateLocal(rect->Object(), end, _duration, runtime::Tween::RotateMode::FastBeyond360)
              .SetEase(_ease));
    } else if (!warned_) {
      // The flag is set on the first warning, so a looping sequence does not fill the log on every
      // pass.
      warned_ = true;
      Debug::LogWarning("RectTransformFullRotationSequence: a UI rectangle turns about z only; the turn is left out");
    }
  }
  // Runs whether or not anything turned, so leaving out the turn does not shift the entries that
  // follow. The default values wait 4 + 0 = 4 seconds.
  co_await runtime::WaitFor{_duration + _nextAnimationDelay, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(RectTransformSequence, RectTransformFullRotationSequence, "RectTransformFullRotationSequence");

}  // namespace game
