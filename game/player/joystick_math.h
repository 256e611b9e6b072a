// The joystick's arithmetic on its configuration: pixel radii, following one input point, curves and snapping.
// Kept free of scene objects so every rule can be checked on plain numbers.
#pragma once

#include "game/player/joystick_configuration.h"
#include "runtime/core/math_types.h"

namespace game {

class JoystickMath {
 public:
  enum class TrackResult : int32_t { Released, Held, HeldInDeadZone };

  // The four pixel radii from the canvas-unit sizes at a canvas scale factor; sizes below 0 count as 0.
  static void ComputePixelRadii(JoystickConfiguration& configuration, float scaleFactor);

  // One frame of a chosen input point: takes or keeps hold within the tap (or, while held, the input) radius,
  // writes the axes, dead zone, curve values and snapping. Released means the caller resets the joystick.
  static TrackResult Track(JoystickConfiguration& configuration, runtime::Vec2 restPoint, runtime::Vec2 point);

  // A signed axis through a response curve: the curve is read at the magnitude and the sign put back.
  static float ApplyCurve(const runtime::AnimationCurve& curve, float axis);
  // The axis (0 = x, 1 = y) through the curve the configuration selects; the raw axis for an unknown curve type.
  static float CurvedAxis(const JoystickConfiguration& configuration, float axis, int axisIndex);

  static void LinearSnap(JoystickConfiguration& configuration);
  static void DiagonalSnap(JoystickConfiguration& configuration);

  // Whether a point lies in a rectangle drawn at `centre` with a canvas-unit size; the lower edge is excluded.
  static bool InsideIgnoredRect(runtime::Vec2 centre, runtime::Vec2 size, float scaleFactor, runtime::Vec2 point);
};

}  // namespace game
