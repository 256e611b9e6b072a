// Punches a world object's scale, so it wobbles and settles, then waits.
#pragma once

#include <cstdint>

#include "game/animation/transform_sequence.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

// Holds the strength, wobble and timing of a scale punch on a world object, read afresh by
// Animation on each play.
class TransformPunchScaleSequence : public TransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<TransformPunchScaleSequence>& record);

  void Setup(TransformSequenceAnimator& animator) override;
  runtime::Routine Animation() override;

  runtime::Vec3 _animationPunchScale{0.05f, 0.05f, 0.05f};
  int32_t _animationVibrato = 8;
  float _animationElasticity = 1;
  runtime::Tween::Ease _ease = runtime::Tween::Ease::OutSine;
  // Comes round on every pass, so in a loop it adds to _nextAnimationDelay of the entry before.
  float _startDelay = 0;
  // Sets both the tween's length and the wait that follows it.
  float _duration = 0.4f;
  float _nextAnimationDelay = 1;

 private:
  runtime::Vec3 _sourceScale{1, 1, 1};
};

}  // namespace game
