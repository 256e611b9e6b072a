// Spins a UI rectangle one whole turn, then waits.
#pragma once

#include <cstdint>

#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

class RectTransformFullRotationSequence : public RectTransformSequence {
 public:
  FAIRWAY_ENUM(RotateDirectionType, Forwards = 0, Backwards = 1);
  FAIRWAY_ENUM(RotateAxisType, X = 0, Y = 1, Z = 2);

  static void Describe(runtime::RecordBuilder<RectTransformFullRotationSequence>& record);

  void Setup(RectTransformSequenceAnimator& animator) override;
  runtime::Routine Animation(bool isFirst) override;

  RotateDirectionType _rotateDirectionType = RotateDirectionType::Forwards;
  RotateAxisType _rotateAxisType = RotateAxisType::Z;
  runtime::Tween::Ease _ease = runtime::Tween::Ease::Linear;
  float _startDelay = 0;
  float _duration = 4;
  float _nextAnimationDelay = 0;

 private:
  runtime::Vec3 _sourceRotation;
  bool warned_ = false;  // an axis the runtime cannot turn about is told once
};

}  // namespace game
