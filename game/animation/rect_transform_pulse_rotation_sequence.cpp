// Turns a UI rectangle to an angle and back: its fields, what it records and its steps.
#include "game/animation/rect_transform_pulse_rotation_sequence.h"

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

// Swings a UI rectangle to a set z angle and back to its rest angle, then hands over to the next
// entry. Setup has to come first, since it records the rest angle that each pass of Animation
// returns to. The tweens and the wait run side by side, so the wait must cover both halves of the
// swing.
void RectTransformPulseRotationSequence::Describe(runtime::RecordBuilder<RectTransformPulseRotationSequence>& record) {
  record.Field("_animationRotation", &RectTransformPulseRotationSequence::_animationRotation)
      .Field("_ease", &RectTransformPulseRotationSequence::_ease)
      .Field("_startDelay", &RectTransformPulseRotationSequence::_startDelay)
      .Min(0)
      .Field("_duration", &RectTransformPulseRotationSequence::_duration)
      .Min(0)
      .Field("_nextAnimationDelay", &RectTransformPulseRotationSequence::_nextAnimationDelay)
      .Min(0);
}

// Only z is recorded, brought into one turn. Reading it once here means that repeated or
// interrupted passes do not drift away from the rest angle.
void RectTransformPulseRotationSequence::Setup(RectTransformSequenceAnimator& animator) {
  RectTransformSequence::Setup(animator);
  if (runtime::RectTransform* rect = _rectTransform()) {
    _sourceRotation = {0, 0, runtime::Tweens::NormalizedDegrees(rect->Object().GetTransform().LocalRotation())};
  }
}

runtime::Routine RectTransformPulseRotationSequence::Animation(bool isFirst) {
  if (isFirst) co_await runtime::WaitFor{_startDelay, WaitClock()};
  if (runtime::RectTransform* rect = _rectTransform()) {
    // The warning is given once and does not stop the swing: the z part is still used.
    if ((_animationRotation.x != 0 || _animationRotation.y != 0) && !warned_) {
      warned_ = true;
      Debug::LogWarning("RectTransformPulseRotationSequence: only the z part of a rotation turns a UI rectangle");
    }
    runtime::GameObject& object = rect->Object();
    runtime::Sequence sequence = NewSequence();
    // Each half carries its own ease and takes the full _duration.
    sequence.Append(runtime::Tweens::RotateLocal(object, _animationRotation.z, _duration).SetEase(_ease))
        .Append(runtime::Tweens::RotateLocal(object, _sourceRotation.z, _duration).SetEase(_ease));
  }
  // With a _duration of 0.5 and a _nextAnimationDelay of 1, this waits 2 * 0.5 + 1 = 2 seconds,
  // even when there is no rectangle.
  co_await runtime::WaitFor{2 * _duration + _nextAnimationDelay, WaitClock()};
  HandOver();
}

FAIRWAY_REGISTER_KIND(RectTransformSequence, RectTransformPulseRotationSequence, "RectTransformPulseRotationSequence");

}  // namespace game
