// Lays children out in a column, top to bottom.
#pragma once

#include "runtime/ui/layout_group.h"

namespace runtime {

class VerticalLayoutGroup : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<VerticalLayoutGroup>& type) { type.Base<LayoutGroup>(); }
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace runtime
