// The joystick widget's own enumerations, kept apart so its configuration record can name them too.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "runtime/core/field_codec.h"

namespace game {

// CorvaneJoystick derives from this, so callers write CorvaneJoystick::JoystickDirection.
struct JoystickTypes {
  enum class JoystickDirection : int32_t {
    None = 0,
    Up = 1,
    Down = 2,
    Left = 3,
    Right = 4,
    DiagonalUpRight = 5,
    DiagonalUpLeft = 6,
    DiagonalDownRight = 7,
    DiagonalDownLeft = 8,
  };
  // Kept for scene data written against the widget; the configuration's JoystickInputType is what is read.
  enum class JoystickType : int32_t { Default = 0, Horizontal = 1, Vertical = 2, DPad = 3, XPad = 4, EightDirection = 5 };
};

}  // namespace game

FAIRWAY_ENUM_NAMES(game::JoystickTypes::JoystickDirection, {game::JoystickTypes::JoystickDirection::None, "None"},
                   {game::JoystickTypes::JoystickDirection::Up, "Up"},
                   {game::JoystickTypes::JoystickDirection::Down, "Down"},
                   {game::JoystickTypes::JoystickDirection::Left, "Left"},
                   {game::JoystickTypes::JoystickDirection::Right, "Right"},
                   {game::JoystickTypes::JoystickDirection::DiagonalUpRight, "DiagonalUpRight"},
                   {game::JoystickTypes::JoystickDirection::DiagonalUpLeft, "DiagonalUpLeft"},
                   {game::JoystickTypes::JoystickDirection::DiagonalDownRight, "DiagonalDownRight"},
                   {game::JoystickTypes::JoystickDirection::DiagonalDownLeft, "DiagonalDownLeft"});

FAIRWAY_ENUM_NAMES(game::JoystickTypes::JoystickType, {game::JoystickTypes::JoystickType::Default, "Default"},
                   {game::JoystickTypes::JoystickType::Horizontal, "Horizontal"},
                   {game::JoystickTypes::JoystickType::Vertical, "Vertical"},
                   {game::JoystickTypes::JoystickType::DPad, "DPad"},
                   {game::JoystickTypes::JoystickType::XPad, "XPad"},
                   {game::JoystickTypes::JoystickType::EightDirection, "EightDirection"});
