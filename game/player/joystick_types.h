// The joystick widget's own enumerations, kept apart so its configuration record can name them too.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"

namespace game {

// CorvaneJoystick derives from this, so callers write CorvaneJoystick::JoystickDirection.
struct JoystickTypes {
  FAIRWAY_ENUM(JoystickDirection, None = 0, Up = 1, Down = 2, Left = 3, Right = 4, DiagonalUpRight = 5,
               DiagonalUpLeft = 6, DiagonalDownRight = 7, DiagonalDownLeft = 8);
  // Kept for scene data written against the widget; the configuration's JoystickInputType is what is read.
  FAIRWAY_ENUM(JoystickType, Default = 0, Horizontal = 1, Vertical = 2, DPad = 3, XPad = 4, EightDirection = 5);
};

}  // namespace game
