// A colour gradient over 0..1 (bars, screen glow, fever colours): colour keys and alpha keys, blended or fixed.
//
// Scene data: {"colorKeys": [{"color": "#FF0000", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}], "mode":
// "Blend"}
#pragma once

#include <vector>

#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"

namespace runtime {

struct GradientColorKey {
  Color color = Color::White();
  float time = 0;

  static void Describe(RecordBuilder<GradientColorKey>& record) {
    record.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;

  static void Describe(RecordBuilder<GradientAlphaKey>& record) {
    record.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
  }
};

struct Gradient {
  FAIRWAY_ENUM(Mode, Blend = 0, Fixed = 1);

  // A new gradient is white and opaque from end to end.
  std::vector<GradientColorKey> colorKeys{{Color::White(), 0}, {Color::White(), 1}};
  std::vector<GradientAlphaKey> alphaKeys{{1, 0}, {1, 1}};
  Mode mode = Mode::Blend;

  static void Describe(RecordBuilder<Gradient>& record);

  // The colour at t (clamped to 0..1); the colour's alpha comes from the alpha keys.
  Color Evaluate(float t) const;
};

}  // namespace runtime
