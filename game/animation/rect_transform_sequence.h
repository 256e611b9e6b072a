// The base of the entries a UI rectangle's sequence animator plays one after another. Each kind is a record that
// scene files name by its kind ({"kind": "RectTransformPunchScaleSequence", ...}).
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/tween/tween.h"

namespace runtime {
class RectTransform;
}  // namespace runtime

namespace game {

class RectTransformSequenceAnimator;

class RectTransformSequence {
 public:
  virtual ~RectTransformSequence() = default;

  // Remembers the animator; kinds that need a starting value record it here too.
  virtual void Setup(RectTransformSequenceAnimator& animator) { _sequenceAnimator = &animator; }
  // Plays the entry and hands over to the next one; the first entry of a start also waits its start delay.
  virtual runtime::Routine Animation(bool isFirst) = 0;
  // Stops the entry's tweens where they are, without completing them.
  void KillSequence();

 protected:
  runtime::RectTransform* _rectTransform() const;
  bool _animateOnPause() const;
  runtime::Clock WaitClock() const { return _animateOnPause() ? runtime::Clock::Real : runtime::Clock::Game; }
  // A new tween sequence in place of the last one, on the animator's clock.
  runtime::Sequence NewSequence();
  void HandOver();

  // Set by Setup; the animator owns its entries, so it outlives them.
  runtime::Handle<RectTransformSequenceAnimator> _sequenceAnimator;
  runtime::Sequence _animationSequence;
};

}  // namespace game
