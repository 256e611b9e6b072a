// The joystick configuration's scene fields.
#include "game/player/joystick_configuration.h"

#include "runtime/ui/rect_transform.h"

namespace game {

// Binds each configuration member to the name it has in the scene's data. Settings and live output
// are listed side by side, so the held flag, axes and direction can also start from stored values.
// InputRadius and TapRadius are not listed because they are worked out from BaseRadius and the
// ratios on each call.
void JoystickConfiguration::Describe(runtime::RecordBuilder<JoystickConfiguration>& record) {
  // Each quoted name has to match the stored data, including the spelling of
  // IgnoreInputWhenTouchingTheseRectTranforms, so renaming a member must not change its string.
  // The four radii in pixels are listed as well, but ComputePixelRadii overwrites them from the
  // canvas sizes and the scale as soon as the joystick starts, so editing a stored pixel value has
  // no lasting effect.
  record.Field("ConfigurationFlags", &JoystickConfiguration::ConfigurationFlags)
      .Field("PlayerIsTouchingJoystick", &JoystickConfiguration::PlayerIsTouchingJoystick)
      .Field("JoystickDirection", &JoystickConfiguration::JoystickDirection)
      .Field("XAxis", &JoystickConfiguration::XAxis)
      .Field("YAxis", &JoystickConfiguration::YAxis)
      .Field("CurveModifiedXAxis", &JoystickConfiguration::CurveModifiedXAxis)
      .Field("CurveModifiedYAxis", &JoystickConfiguration::CurveModifiedYAxis)
      .Field("ValidTapPositionColor", &JoystickConfiguration::ValidTapPositionColor)
      .Field("InvalidTapPositionColor", &JoystickConfiguration::InvalidTapPositionColor)
      .Field("KnobMovementRadiusColor", &JoystickConfiguration::KnobMovementRadiusColor)
      .Field("TapRadiusColor", &JoystickConfiguration::TapRadiusColor)
      .Field("InputRadiusColor", &JoystickConfiguration::InputRadiusColor)
      .Field("DeadZoneColor", &JoystickConfiguration::DeadZoneColor)
      .Field("TapRadiusInPixels", &JoystickConfiguration::TapRadiusInPixels)
      .Field("InputRadiusInPixels", &JoystickConfiguration::InputRadiusInPixels)
      .Field("KnobMovementRadiusInPixels", &JoystickConfiguration::KnobMovementRadiusInPixels)
      .Field("DeadZoneRadiusInPixels", &JoystickConfiguration::DeadZoneRadiusInPixels)
      .Field("DistanceBetweenTouchAndJoystick", &JoystickConfiguration::DistanceBetweenTouchAndJoystick)
      .Field("IgnoreInputWhenTouchingTheseRectTranforms",
             &JoystickConfiguration::IgnoreInputWhenTouchingTheseRectTranforms)
      .Field("AnimationCurveType", &JoystickConfiguration::AnimationCurveType)
      .Field("AnimationCurve", &JoystickConfiguration::AnimationCurve)
      .Field("XAxisAnimationCurve", &JoystickConfiguration::XAxisAnimationCurve)
      .Field("YAxisAnimationCurve", &JoystickConfiguration::YAxisAnimationCurve)
      .Field("JoystickType", &JoystickConfiguration::JoystickType)
      .Field("PadVariance", &JoystickConfiguration::PadVariance)
      .Field("BaseRadius", &JoystickConfiguration::BaseRadius)
      .Field("KnobRadius", &JoystickConfiguration::KnobRadius)
      .Field("KnobMovementRadius", &JoystickConfiguration::KnobMovementRadius)
      .Field("DeadZoneRadius", &JoystickConfiguration::DeadZoneRadius)
      .Field("InputRadiusRatio", &JoystickConfiguration::InputRadiusRatio)
      .Field("TapRadiusRatio", &JoystickConfiguration::TapRadiusRatio);
}

bool JoystickConfiguration::ShowDebug() const {
  // Tests a single bit, so other flags set beside it do not matter: 10, which is 8 + 2, still
  // shows the debug drawing.
  return runtime::HasFlag(ConfigurationFlags, JoystickConfigurationFlags::ShowDrawDebug);
}

}  // namespace game
