// Bounces a UI rectangle twice, the second time larger, then waits.
#pragma once

#include <cstdint>

#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

// Holds the settings of a two-step bounce and the rest scale it returns to, which Setup fills
// before Animation uses it.
class RectTransformDoubleScaleSequence : public RectTransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<RectTransformDoubleScaleSequence>& record);

  void Setup(RectTransformSequenceAnimator& animator) override;
  runtime::Routine Animation(bool isFirst) override;

  // Both scales are end values, not factors on the rest scale: a rectangle resting at 2 would
  // shrink towards 1.04.
  runtime::Vec3 _animationFirstScale{1.04f, 1.04f, 1.04f};
  runtime::Vec3 _animationSecondScale{1.08f, 1.08f, 1.08f};
  runtime::Tween::Ease _ease = runtime::Tween::Ease::OutSine;
  float _startDelay = 0;
  float _firstScaleDuration = 0.2f;
  float _secondScaleDuration = 0.2f;
  float _nextAnimationDelay = 0.8f;

 private:
  runtime::Vec3 _sourceScale{1, 1, 1};
};

}  // namespace game
