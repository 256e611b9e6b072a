// Lays children out in a row, left to right.
#pragma once

#include "runtime/ui/layout_group.h"

namespace runtime {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<HorizontalLayoutGroup>& type) { type.Base<LayoutGroup>(); }
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

}  // namespace runtime
