// Turns a UI rectangle to an angle and back, then waits.
#pragma once

#include <cstdint>

#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

class RectTransformPulseRotationSequence : public RectTransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<RectTransformPulseRotationSequence>& record);

  void Setup(RectTransformSequenceAnimator& animator) override;
  runtime::Routine Animation(bool isFirst) override;

  runtime::Vec3 _animationRotation{0, 0, 35};
  runtime::Tween::Ease _ease = runtime::Tween::Ease::OutSine;
  float _startDelay = 0;
  float _duration = 0.4f;
  float _nextAnimationDelay = 1;

 private:
  runtime::Vec3 _sourceRotation;
  bool warned_ = false;  // an axis the runtime cannot turn about is told once
};

}  // namespace game
