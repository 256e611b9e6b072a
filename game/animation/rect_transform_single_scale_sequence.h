// Scales a UI rectangle up a little and back, then waits.
#pragma once

#include <cstdint>

#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

// Holds the target scale and timing of an out-and-back scale, plus the scale to come back to,
// which Setup refreshes before each play.
class RectTransformSingleScaleSequence : public RectTransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<RectTransformSingleScaleSequence>& record);

  void Setup(RectTransformSequenceAnimator& animator) override;
  runtime::Routine Animation(bool isFirst) override;

  runtime::Vec2 _animationScale{1.04f, 1.04f};
  runtime::Tween::Ease _ease = runtime::Tween::Ease::OutSine;
  float _startDelay = 0;
  // Length of one leg; the trip out and back takes twice this.
  float _duration = 0.4f;
  float _nextAnimationDelay = 1;

 private:
  // Taken from the object's local scale; the ones stand only until Setup finds a rectangle.
  runtime::Vec3 _sourceScale{1, 1, 1};
};

}  // namespace game
