// Registration of the column layout.
#include "runtime/ui/vertical_layout_group.h"

namespace runtime {
FAIRWAY_REGISTER_COMPONENT(VerticalLayoutGroup);
}  // namespace runtime
