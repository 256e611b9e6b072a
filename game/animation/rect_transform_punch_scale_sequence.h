// Punches a UI rectangle's scale, so it wobbles and settles, then waits.
#pragma once

#include <cstdint>

#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

// Holds the strength, wobble and timing of one scale punch, which Describe exposes by field name
// and Animation reads on each play.
class RectTransformPunchScaleSequence : public RectTransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<RectTransformPunchScaleSequence>& record);

  void Setup(RectTransformSequenceAnimator& animator) override;
  runtime::Routine Animation(bool isFirst) override;

  runtime::Vec3 _animationPunchScale{0.05f, 0.05f, 0.05f};
  int32_t _animationVibrato = 8;
  float _animationElasticity = 1;
  runtime::Tween::Ease _ease = runtime::Tween::Ease::OutSine;
  // Waited only when this entry opens a start of the chain; a looping pass skips it.
  float _startDelay = 0;
  float _duration = 0.4f;
  // Rest added after the punch, even when this is the chain's last entry.
  float _nextAnimationDelay = 1;

 private:
  runtime::Vec3 _sourceScale{1, 1, 1};
};

}  // namespace game
