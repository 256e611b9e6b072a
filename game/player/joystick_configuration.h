// One joystick's settings and its live output: sizes in canvas units, radii in pixels, axes, held and direction.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/player/joystick_types.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/flags.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/animation_curve.h"

namespace runtime {
// Holds what one joystick is set to and what it currently reports, in a single copyable record.
// Sizes are given in canvas units, and JoystickMath turns them into the pixel radii and then,
// frame by frame, into the held flag, axes and direction. Copying the record therefore copies a
// touch in progress as well.
class RectTransform;
}

namespace game {

struct JoystickConfiguration {
  // DPad, XPad and EightDirection snap to directions; Horizontal and Vertical zero the other axis;
  // Default leaves both free.
  FAIRWAY_ENUM(JoystickInputType, Default = 0, Horizontal = 1, Vertical = 2, DPad = 3, XPad = 4, EightDirection = 5);
  // Design-time switches: none of them changes how the joystick plays.
  FAIRWAY_ENUM(JoystickConfigurationFlags, None = 0, AllowInputDuringTutorial = 1, ShowDrawDebug = 2,
               IgnoreInputWhenTouchingRectTransforms = 4, UseAnimationCurves = 8);
  FAIRWAY_ENUM(JoystickAnimationCurveType, SingleCurve = 0, DiscreteXAndYCurves = 1);
  // Absolute gives a snapped axis a fixed strength, while Default keeps it in proportion to the
  // push.
  FAIRWAY_ENUM(PadValueVariance, Default = 0, Absolute = 1);

  static void Describe(runtime::RecordBuilder<JoystickConfiguration>& record);

  bool ShowDebug() const;
  // With the defaults this is 60 * 4.1 = 246 canvas units, before the halving that
  // ComputePixelRadii applies.
  float InputRadius() const { return BaseRadius * InputRadiusRatio; }
  float TapRadius() const { return BaseRadius * TapRadiusRatio; }

  JoystickConfigurationFlags ConfigurationFlags = JoystickConfigurationFlags::None;
  // Also decides which radius applies next: the tap radius to start a touch, the input radius to
  // keep it.
  bool PlayerIsTouchingJoystick = false;
  JoystickTypes::JoystickDirection JoystickDirection = JoystickTypes::JoystickDirection::None;
  float XAxis = 0;
  float YAxis = 0;
  // Curved copies of the axes, taken before any snapping to directions.
  float CurveModifiedXAxis = 0;
  float CurveModifiedYAxis = 0;
  runtime::Color ValidTapPositionColor{0, 1, 0, 1};
  runtime::Color InvalidTapPositionColor{1, 0, 0, 1};
  runtime::Color KnobMovementRadiusColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  runtime::Color TapRadiusColor{147.0f / 255.0f, 112.0f / 255.0f, 219.0f / 255.0f, 1};
  runtime::Color InputRadiusColor{0, 0, 1, 1};
  runtime::Color DeadZoneColor{165.0f / 255.0f, 42.0f / 255.0f, 42.0f / 255.0f, 1};
  // The pixel radii are derived values and stay 0, accepting almost no touch, until
  // ComputePixelRadii has run.
  float TapRadiusInPixels = 0;
  float InputRadiusInPixels = 0;
  float KnobMovementRadiusInPixels = 0;
  float DeadZoneRadiusInPixels = 0;
  float DistanceBetweenTouchAndJoystick = 0;
  std::vector<runtime::Handle<runtime::RectTransform>> IgnoreInputWhenTouchingTheseRectTranforms;
  JoystickAnimationCurveType AnimationCurveType = JoystickAnimationCurveType::SingleCurve;
  // A straight line from (0, 0) to (1, 1), so by default the curves leave an axis unchanged.
  runtime::AnimationCurve AnimationCurve = runtime::AnimationCurve::Linear(0, 0, 1, 1);
  runtime::AnimationCurve XAxisAnimationCurve = runtime::AnimationCurve::Linear(0, 0, 1, 1);
  runtime::AnimationCurve YAxisAnimationCurve = runtime::AnimationCurve::Linear(0, 0, 1, 1);
  JoystickInputType JoystickType = JoystickInputType::Default;
  PadValueVariance PadVariance = PadValueVariance::Default;
  float BaseRadius = 60;
  float KnobRadius = 20;
  float KnobMovementRadius = 40.5f;
  // At 0 only a finger exactly on the rest point counts as in the dead zone.
  float DeadZoneRadius = 0;
  // Equal ratios make the area for starting a touch as large as the one for keeping it.
  float InputRadiusRatio = 4.1f;
  float TapRadiusRatio = 4.1f;
};

}  // namespace game

FAIRWAY_FLAGS(game::JoystickConfiguration::JoystickConfigurationFlags);
