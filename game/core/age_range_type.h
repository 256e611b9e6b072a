// The age gate's answer, as the save record stores it and the privacy screen asks for it.
#pragma once

#include <cstdint>

#include "runtime/core/enum_names.h"

namespace game {

// Shared by the save record and the privacy screen, so it stands on its own.
FAIRWAY_NAMESPACE_ENUM(AgeRangeType, None = 0, YoungerThanThirteen = 1, OlderThanThirteen = 2);

}  // namespace game
