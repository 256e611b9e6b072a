// Registration of the row layout.
#include "runtime/ui/horizontal_layout_group.h"

namespace runtime {
FAIRWAY_REGISTER_COMPONENT(HorizontalLayoutGroup);
}  // namespace runtime
