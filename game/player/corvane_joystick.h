// The on-screen joystick: picks the touch (or mouse, or keys) nearest its rest point, turns it into two axes
// and moves the knob under it, while a round or the tutorial is being played.
#pragma once

#include <optional>
#include <string>

#include "game/player/joystick_configuration.h"
#include "game/player/joystick_types.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/render/sprite.h"

namespace runtime {
class Image;
class RectTransform;
}  // namespace runtime

namespace game {

class CorvaneJoystick : public runtime::Component, public JoystickTypes {
 public:
  CorvaneJoystick() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<CorvaneJoystick>& type);

  // Axes through the response curves; 0 unless the joystick is configured, enabled and held.
  float GetXAxis() const;
  float GetYAxis() const;
  bool HasInput() const;
  JoystickDirection GetJoystickDirection() const;

  void EnableJoystick();
  // Resets first, so nothing of the last touch is left to read once it is enabled again.
  void DisableJoystick();
  // Released, knob at rest, no direction and zero axes.
  void ResetJoystick();
  // Takes the new settings, sizes the pictures and recomputes the pixel radii for the current canvas.
  void SetJoystickConfiguration(const JoystickConfiguration& configuration);
  void SetJoystickImages(runtime::AssetRef<runtime::Sprite> baseSprite, runtime::AssetRef<runtime::Sprite> knobSprite,
                         runtime::Color baseColor, runtime::Color knobColor);

  // The arrows, WASD and a gamepad's left stick press a virtual finger at rest + axis x knob travel, so every
  // joystick rule applies to them; a real touch beats the mouse and the mouse beats the keys.
  void SetFollowKeysAndGamepad(bool follow) { followKeysAndGamepad_ = follow; }
  bool FollowsKeysAndGamepad() const { return followKeysAndGamepad_; }

  const JoystickConfiguration* Configuration() const {
    return _joystickConfiguration ? &*_joystickConfiguration : nullptr;
  }
  bool JoystickEnabled() const { return _joystickEnabled; }
  bool PlayerIsTouchingJoystick() const {
    return _joystickConfiguration && _joystickConfiguration->PlayerIsTouchingJoystick;
  }
  float XAxis() const { return _joystickConfiguration ? _joystickConfiguration->XAxis : 0; }
  float YAxis() const { return _joystickConfiguration ? _joystickConfiguration->YAxis : 0; }
  float TapRadiusInPixels() const { return _joystickConfiguration ? _joystickConfiguration->TapRadiusInPixels : 0; }
  float KnobMovementRadiusInPixels() const {
    return _joystickConfiguration ? _joystickConfiguration->KnobMovementRadiusInPixels : 0;
  }
  // The rest point: the widget's own rectangle's world position, screen pixels on the overlay canvas.
  runtime::Vec2 RestPoint() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The canvas scale factor of the game's UI, 0 without a UI controller.
  static float CanvasScaleFactor();
  // This frame's input point, or none when nothing presses the joystick.
  std::optional<runtime::Vec2> ChooseInputPoint() const;
  bool InsideIgnoredRect(runtime::Vec2 point) const;
  void SizeImages();
  void PlaceKnob(runtime::Vec2 position);

  std::optional<JoystickConfiguration> _joystickConfiguration;
  runtime::Handle<runtime::RectTransform> _joystickBaseRectTransform;
  runtime::Handle<runtime::Image> _joystickBaseImage;
  runtime::Handle<runtime::RectTransform> _joystickKnobRectTransform;
  runtime::Handle<runtime::Image> _joystickKnobImage;
  runtime::Vec3 _originalPosition;
  runtime::Handle<runtime::RectTransform> _joystickControllerRectTransform;
  float _lastCanvasScaleFactor = 0;
  bool _joystickEnabled = true;
  runtime::Handle<runtime::RectTransform> _debugTouchLocationRectTransform;
  runtime::Handle<runtime::Image> _debugTouchLocationImage;
  bool followKeysAndGamepad_ = false;
};

}  // namespace game
