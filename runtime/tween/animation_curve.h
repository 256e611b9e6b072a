// A keyframe curve (value over time, with tangents) for designer data such as joystick response curves.
//
// Scene data: {"keys": [{"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, ...]}
#pragma once

#include <vector>

#include "runtime/core/field_codec.h"

namespace runtime {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  static void Describe(RecordBuilder<Keyframe>& record) {
    record.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
  }
};

struct AnimationCurve {
  std::vector<Keyframe> keys;

  static void Describe(RecordBuilder<AnimationCurve>& record) { record.Field("keys", &AnimationCurve::keys); }

  // A straight line between two points (tangents set to its slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // Hermite interpolation between the keys around t; before the first key and after the last the end
  // values hold. An empty curve is 0. Keys need not be sorted.
  float Evaluate(float t) const;
};

}  // namespace runtime
