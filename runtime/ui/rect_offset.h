// Padding on the four sides of a layout group, in canvas units.
#pragma once

#include "runtime/core/field_codec.h"

namespace runtime {

struct RectOffset {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  static void Describe(RecordBuilder<RectOffset>& record) {
    record.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
  }
};

}  // namespace runtime
