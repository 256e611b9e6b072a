// One way-point of a world object's move: where to (another object's local position), after how long, how fast.
#pragma once

#include "runtime/core/field_codec.h"
#include "runtime/core/object_handle.h"
#include "runtime/tween/tween.h"

namespace game {

struct WorldPositionData {
  runtime::ObjectHandle Position;
  float DelayUntilStart = 0;
  float Duration = 1;
  runtime::Tween::Ease EaseType = runtime::Tween::Ease::Linear;

  static void Describe(runtime::RecordBuilder<WorldPositionData>& record) {
    record.Field("Position", &WorldPositionData::Position)
        .Field("DelayUntilStart", &WorldPositionData::DelayUntilStart)
        .Min(0)
        .Field("Duration", &WorldPositionData::Duration)
        .Min(0)
        .Field("EaseType", &WorldPositionData::EaseType);
  }
};

}  // namespace game
