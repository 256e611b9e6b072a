// What every entry of a world object's chain shares: its animator, its clock and its tween sequence.
#include "game/animation/transform_sequence.h"

#include "game/animation/transform_sequence_animator.h"
#include "runtime/core/game_object.h"
#include "runtime/tween/tweens.h"

namespace game {

// Gives an entry its link to the animator and its one live tween sequence. Object, pause setting
// and hand-over all depend on the handle from Setup; without it there is no object to tween and
// the chain goes no further.
void TransformSequence::KillSequence() {
  _animationSequence.Kill();
  _animationSequence = {};
}

runtime::GameObject* TransformSequence::_transform() const {
  const TransformSequenceAnimator* animator = _sequenceAnimator.Get();
  return animator != nullptr ? &animator->Object() : nullptr;
}

bool TransformSequence::_animateOnPause() const {
  const TransformSequenceAnimator* animator = _sequenceAnimator.Get();
  return animator != nullptr && animator->AnimateOnPause();
}

runtime::Sequence TransformSequence::NewSequence() {
  // Kills the last pass's tweens first, so two sequences never drive the object at once.
  KillSequence();
  _animationSequence = runtime::Tweens::NewSequence();
  _animationSequence.SetUpdate(_animateOnPause());
  return _animationSequence;
}

void TransformSequence::HandOver() {
  if (TransformSequenceAnimator* animator = _sequenceAnimator.Get()) animator->NextAnimation();
}

}  // namespace game
