// The base of the entries a world object's sequence animator plays one after another. Each kind is a record that
// scene files name by its kind ({"kind": "TransformPunchScaleSequence", ...}).
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/tween/tween.h"

namespace runtime {
class GameObject;
}  // namespace runtime

namespace game {

class TransformSequenceAnimator;

class TransformSequence {
 public:
  virtual ~TransformSequence() = default;

  virtual void Setup(TransformSequenceAnimator& animator) { _sequenceAnimator = &animator; }
  // Plays the entry (its start delay on every pass) and hands over to the next one.
  virtual runtime::Routine Animation() = 0;
  void KillSequence();

 protected:
  runtime::GameObject* _transform() const;
  bool _animateOnPause() const;
  runtime::Clock WaitClock() const { return _animateOnPause() ? runtime::Clock::Real : runtime::Clock::Game; }
  runtime::Sequence NewSequence();
  void HandOver();

  runtime::Handle<TransformSequenceAnimator> _sequenceAnimator;
  runtime::Sequence _animationSequence;
};

}  // namespace game
