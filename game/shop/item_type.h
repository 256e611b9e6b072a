// The outfit identifiers, which double as shop catalogue positions.
#pragma once

#include <cstdint>

#include "runtime/core/enum_names.h"

namespace game {

// Shared by the shop's catalogue and the game controller's rewarded-video payout, so it stands on its own.
FAIRWAY_NAMESPACE_ENUM(ItemType, Unassigned = 0, Artist = 1, Birthday = 2, Casual = 3, Default = 4, Picnic = 5,
                       Samurai = 6, Santa = 7, Tuque = 8);

}  // namespace game
