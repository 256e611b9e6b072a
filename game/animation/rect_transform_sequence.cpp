// What every entry of a UI rectangle's chain shares: its animator, its clock and its tween sequence.
#include "game/animation/rect_transform_sequence.h"

#include "game/animation/rect_transform_sequence_animator.h"
#include "runtime/tween/tweens.h"

namespace game {

// Ties an entry to its animator: the rectangle, the pause setting and the hand-over are looked up
// through the handle Setup stores, while the entry keeps its current tween sequence so that the
// animator can kill it.
void RectTransformSequence::KillSequence() {
  _animationSequence.Kill();
  _animationSequence = {};
}

runtime::RectTransform* RectTransformSequence::_rectTransform() const {
  const RectTransformSequenceAnimator* animator = _sequenceAnimator.Get();
  return animator != nullptr ? animator->GetRectTransform() : nullptr;
}

bool RectTransformSequence::_animateOnPause() const {
  const RectTransformSequenceAnimator* animator = _sequenceAnimator.Get();
  return animator != nullptr && animator->AnimateOnPause();
}

runtime::Sequence RectTransformSequence::NewSequence() {
  KillSequence();
  _animationSequence = runtime::Tweens::NewSequence();
  // WaitClock reads the same flag, so tweens and waits keep to one clock during a pause.
  _animationSequence.SetUpdate(_animateOnPause());
  return _animationSequence;
}

// Call it last: it may replay this same entry or stop the chain.
void RectTransformSequence::HandOver() {
  if (RectTransformSequenceAnimator* animator = _sequenceAnimator.Get()) animator->NextAnimation();
}

}  // namespace game
