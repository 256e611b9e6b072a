// Moves a world object along way-points, each with its own delay, time and curve.
#pragma once

#include <cstdint>
#include <vector>

#include "game/animation/transform_sequence.h"
#include "game/animation/world_position_data.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

class TransformWorldPositionSequence : public TransformSequence {
 public:
  static void Describe(runtime::RecordBuilder<TransformWorldPositionSequence>& record);

  runtime::Routine Animation() override;

  std::vector<WorldPositionData> _worldPositionData;
};

}  // namespace game
