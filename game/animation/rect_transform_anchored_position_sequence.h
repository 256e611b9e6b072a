// Moves a UI rectangle along way-points, each with its own delay, time and curve, and can change an image on the way.
#pragma once

#include <cstdint>
#include <vector>

#include "game/animation/anchored_position_data.h"
#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

class RectTransformAnchoredPositionSequence : public RectTransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<RectTransformAnchoredPositionSequence>& record);

  runtime::Routine Animation(bool isFirst) override;

  std::vector<AnchoredPositionData> _anchoredPositionData;
};

}  // namespace game
