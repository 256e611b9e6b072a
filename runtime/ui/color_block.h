// The tints a pressable widget fades its target graphic to, per state.
#pragma once

#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"

namespace runtime {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;

  static void Describe(RecordBuilder<ColorBlock>& record) {
    record.Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("fadeDuration", &ColorBlock::fadeDuration)
        .Min(0);
  }
};

}  // namespace runtime
