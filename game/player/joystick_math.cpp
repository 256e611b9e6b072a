// The joystick's radii, following, dead zone, response curves and four- and eight-way snapping.
#include "game/player/joystick_math.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using Config = JoystickConfiguration;
using Direction = JoystickTypes::JoystickDirection;

// Does the joystick's arithmetic without keeping state of its own: whatever lasts is written into
// the configuration passed in. ComputePixelRadii must run first, because Track compares distances
// with those radii. Track then decides between released, dead zone and held, sets the axes, and
// lets the joystick type snap or zero them. This helper turns negative sizes, and NaN, into 0.
float NonNegative(float value) { return value > 0 ? value : 0; }

}  // namespace

void JoystickMath::ComputePixelRadii(Config& configuration, float scaleFactor) {
  // Configured sizes are full widths, hence the half. At scale 2 the factor is 1, so a base of 60
  // with a ratio of 4.1 gives 246 pixels; at scale 1 it gives 123.
  const float s = NonNegative(scaleFactor) * 0.5f;
  const float base = NonNegative(configuration.BaseRadius);
  configuration.TapRadiusInPixels = base * NonNegative(configuration.TapRadiusRatio) * s;
  configuration.InputRadiusInPixels = base * NonNegative(configuration.InputRadiusRatio) * s;
  configuration.KnobMovementRadiusInPixels = NonNegative(configuration.KnobMovementRadius) * s;
  configuration.DeadZoneRadiusInPixels = NonNegative(configuration.DeadZoneRadius) * s;
}

// The curve sees only the size of the axis and the sign is put back afterwards, so one curve over
// 0 to 1 serves both directions.
float JoystickMath::ApplyCurve(const runtime::AnimationCurve& curve, float axis) {
  return axis > 0 ? curve.Evaluate(axis) : -curve.Evaluate(std::fabs(axis));
}

float JoystickMath::CurvedAxis(const Config& configuration, float axis, int axisIndex) {
  switch (configuration.AnimationCurveType) {
    case Config::JoystickAnimationCurveType::SingleCurve:
      return ApplyCurve(configuration.AnimationCurve, axis);
    case Config::JoystickAnimationCurveType::DiscreteXAndYCurves:
      return ApplyCurve(axisIndex == 0 ? configuration.XAxisAnimationCurve : configuration.YAxisAnimationCurve, axis);
  }
  // Reached only for a stored value outside the two named kinds; the axis then passes through
  // unchanged.
  return axis;
}

JoystickMath::TrackResult JoystickMath::Track(Config& configuration, runtime::Vec2 restPoint, runtime::Vec2 point) {
  const runtime::Vec2 offset = point - restPoint;
  const float distance = offset.Length();
  configuration.DistanceBetweenTouchAndJoystick = distance;
  // A touch has to start within the tap radius but may then wander as far as the input radius.
  const float limit =
      configuration.PlayerIsTouchingJoystick ? configuration.InputRadiusInPixels : configuration.TapRadiusInPixels;
  // A point exactly on the limit still counts. Nothing but the distance has been written here, so
  // the caller has to reset the rest.
  if (distance > limit) return TrackResult::Released;
  configuration.PlayerIsTouchingJoystick = true;

  const float knobRadius = configuration.KnobMovementRadiusInPixels;
  if (knobRadius <= 0) {
    // No travel means no deflection, however far the finger is (and no division by zero).
    configuration.XAxis = 0;
    configuration.YAxis = 0;
  } else if (distance <= knobRadius) {
    // Within the travel the axes grow evenly: 20.25 pixels to the right with a travel of 40.5
    // gives 0.5.
    configuration.XAxis = offset.x / knobRadius;
    configuration.YAxis = offset.y / knobRadius;
  } else {
    // Beyond the travel only the angle is left: an offset of (60, 80) has length 100 and gives
    // (0.6, 0.8). The distance cannot be 0 here, as it exceeds a positive radius.
    configuration.XAxis = offset.x / distance;
    configuration.YAxis = offset.y / distance;
  }

  // Tested after the touch is accepted, so the joystick stays held. The axes are not rescaled
  // outside the zone: with a zone of 10 and a travel of 40 they start at a length of about 0.25.
  if (configuration.DeadZoneRadiusInPixels >= distance) {
    // Still held, and the last snapped direction stays readable.
    configuration.DistanceBetweenTouchAndJoystick = 0;
    configuration.CurveModifiedXAxis = 0;
    configuration.CurveModifiedYAxis = 0;
    configuration.XAxis = 0;
    configuration.YAxis = 0;
    return TrackResult::HeldInDeadZone;
  }

  if (configuration.AnimationCurveType == Config::JoystickAnimationCurveType::SingleCurve ||
      configuration.AnimationCurveType == Config::JoystickAnimationCurveType::DiscreteXAndYCurves) {
    // Worked out before the snapping below, so for the pad types these hold the unsnapped push.
    configuration.CurveModifiedXAxis = CurvedAxis(configuration, configuration.XAxis, 0);
    configuration.CurveModifiedYAxis = CurvedAxis(configuration, configuration.YAxis, 1);
  }

  switch (configuration.JoystickType) {
    case Config::JoystickInputType::DPad:
      LinearSnap(configuration);
      break;
    case Config::JoystickInputType::XPad:
      DiagonalSnap(configuration);
      break;
    case Config::JoystickInputType::EightDirection:
      // Both axes must pass 0.2 to count as diagonal: (0.9, 0.3) snaps to a diagonal, (0.98, 0.15)
      // snaps to the right.
      if (std::fabs(configuration.XAxis) > 0.2f && std::fabs(configuration.YAxis) > 0.2f) {
        DiagonalSnap(configuration);
      } else {
        LinearSnap(configuration);
      }
      break;
    case Config::JoystickInputType::Vertical:
      // The curved copy has to be cleared too, since it was filled before this switch.
      configuration.XAxis = 0;
      configuration.CurveModifiedXAxis = 0;
      break;
    case Config::JoystickInputType::Horizontal:
      configuration.YAxis = 0;
      configuration.CurveModifiedYAxis = 0;
      break;
    case Config::JoystickInputType::Default:
      break;
  }
  return TrackResult::Held;
}

// Keeps the stronger axis and zeroes the other: (0.5, -0.8) becomes Down with (0, -0.8), or (0,
// -1) when absolute.
void JoystickMath::LinearSnap(Config& configuration) {
  const float x = configuration.XAxis;
  const float y = configuration.YAxis;
  // Without a push there is no stronger axis, and the last direction is kept.
  if (x == 0 && y == 0) return;
  const bool absolute = configuration.PadVariance == Config::PadValueVariance::Absolute;
  // A tie goes to the vertical directions.
  if (std::fabs(x) > std::fabs(y)) {
    configuration.JoystickDirection = x > 0 ? Direction::Right : Direction::Left;
    configuration.YAxis = 0;
    if (absolute) configuration.XAxis = x > 0 ? 1.0f : -1.0f;
  } else {
    configuration.JoystickDirection = y > 0 ? Direction::Up : Direction::Down;
    configuration.XAxis = 0;
    if (absolute) configuration.YAxis = y > 0 ? 1.0f : -1.0f;
  }
}

void JoystickMath::DiagonalSnap(Config& configuration) {
  const float x = configuration.XAxis;
  const float y = configuration.YAxis;
  // On an axis there is no quadrant to snap to.
  if (x == 0 || y == 0) return;
  // The corner takes its signs from the push, so the projection further down cannot come out
  // negative.
  const runtime::Vec2 corner{x > 0 ? 0.7f : -0.7f, y > 0 ? 0.7f : -0.7f};
  if (y > 0) {
    configuration.JoystickDirection = x > 0 ? Direction::DiagonalUpRight : Direction::DiagonalUpLeft;
  } else {
    configuration.JoystickDirection = x > 0 ? Direction::DiagonalDownRight : Direction::DiagonalDownLeft;
  }
  // Absolute ignores how far the knob is pushed and gives 0.7 on both axes, a length of about
  // 0.99.
  if (configuration.PadVariance == Config::PadValueVariance::Absolute) {
    configuration.XAxis = corner.x;
    configuration.YAxis = corner.y;
    return;
  }
  const float length = corner.Length();
  const runtime::Vec2 unit = corner / length;
  // Projects the push onto the diagonal: (0.6, 0.2) gives a length of about 0.57 and so (0.4,
  // 0.4). The upper bound keeps each axis at 0.7 or less, the same strength as the absolute case.
  const float along = std::clamp(runtime::Vec2::Dot({x, y}, unit), 0.0f, length);
  configuration.XAxis = unit.x * along;
  configuration.YAxis = unit.y * along;
}

// Takes the position as the centre and scales the size to pixels: 100 by 40 at scale 2 around
// (300, 100) covers x from 200 to 400 and y from 60 to 140. The lower edge is excluded and the
// other three belong to the rectangle, so one with no height contains nothing.
bool JoystickMath::InsideIgnoredRect(runtime::Vec2 centre, runtime::Vec2 size, float scaleFactor, runtime::Vec2 point) {
  const float halfWidth = size.x * scaleFactor * 0.5f;
  const float halfHeight = size.y * scaleFactor * 0.5f;
  return centre.x - halfWidth <= point.x && point.x <= centre.x + halfWidth && centre.y - halfHeight < point.y &&
         point.y <= centre.y + halfHeight;
}

}  // namespace game
