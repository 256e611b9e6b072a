// Grows or shrinks a UI rectangle's size and back, then waits.
#pragma once

#include <cstdint>

#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

// Holds the target size and timing of an out-and-back resize, together with the size Setup records
// for the way back.
class RectTransformSizeDeltaSequence : public RectTransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<RectTransformSizeDeltaSequence>& record);

  void Setup(RectTransformSequenceAnimator& animator) override;
  runtime::Routine Animation(bool isFirst) override;

  // Left at its default, it takes the size delta to zero, so an entry normally needs its own value
  // here.
  runtime::Vec2 _animationSizeDelta{0, 0};
  runtime::Tween::Ease _ease = runtime::Tween::Ease::OutSine;
  float _startDelay = 0;
  // Applies to each leg separately, so doubling it adds two durations to the pass.
  float _duration = 0.4f;
  float _nextAnimationDelay = 1;

 private:
  runtime::Vec2 _sourceSizeDelta;
};

}  // namespace game
