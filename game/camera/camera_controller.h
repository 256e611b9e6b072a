// The game camera rig: the root follows a target within bounds, a child zooms along the viewing axis to named
// distances, a grandchild shakes, and a full-screen glow takes its colour from a gradient.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/flags.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/tween/gradient.h"
#include "runtime/tween/tween.h"

namespace runtime {
class Image;
}

namespace game {

class CameraController : public runtime::Component, public runtime::Singleton<CameraController> {
 public:
  FAIRWAY_ENUM(CameraUpdateLoop, Update = 0, LateUpdate = 1, FixedUpdate = 2);
  FAIRWAY_ENUM(CameraZoomTarget, View_MainMenu = 0, View_GameStart = 1, View_Game = 2, View_GameOver = 3);
  FAIRWAY_ENUM(RotationBehaviour, NoRotation = 0, RotateOverTime = 1, SnapRotationToMatch = 2);
  FAIRWAY_ENUM(ConfigurationFlags, None = 0, DrawGizmos = 1, EnableZoomControls = 2, EnableCameraShake = 4,
               FollowTarget = 8, MovementBounds = 16, EnableScreenGlow = 32);
  FAIRWAY_ENUM(ScreenGlowOrientation, Vertical = 0, Horizontal = 1);

  static void Describe(runtime::TypeBuilder<CameraController>& type);

  // Puts the root at the point (z 0) and forgets the smoothing's speed, so following starts from rest.
  void SetCameraPosition(runtime::Vec2 newPosition);
  void SetCameraOffset(runtime::Vec2 newOffset);
  void SnapCameraPositionToTarget();
  void StartFollowTarget();
  void StopFollowTarget();

  // Jumps to the target's distance at once, ending a running zoom.
  void SetCameraZoom(CameraZoomTarget newZoomTarget);
  // Tweens to the target's distance; dropped with a warning while zooming or when already there.
  void StartCameraZoom(CameraZoomTarget newZoomTarget, runtime::Tween::Ease zoomEase, float zoomDuration);

  void ShakeCamera(float duration, float magnitude, bool overwriteShake);
  // What the world states bind: a glide with the designer's ease and duration, quiet when already there.
  void GlideCameraZoom(CameraZoomTarget newZoomTarget);
  // The golfer's hits and the blasts of bombs and eggs, with the designer's strengths; each replaces a running
  // shake.
  void ShakeForHit();
  void ShakeForBlast();
  // The player's switch for less motion: off, ShakeCamera does nothing. Kept in the preferences.
  static bool ShakeEnabled();
  static void SetShakeEnabled(bool enabled);
  static constexpr const char* kShakePreference = "camera.shake";
  void KillShake();
  void PauseShake();
  void ResumeShake();

  void ActivateScreenGlow();
  void DeactivateScreenGlow();
  void SetScreenGlowValue(float screenGlowValue);

  CameraZoomTarget CurrentZoomTarget() const { return _currentZoomTarget; }
  bool CameraIsZooming() const { return _cameraIsZooming; }
  bool CameraIsShaking() const { return _cameraIsShaking; }
  bool ScreenGlowActive() const { return _screenGlowActive; }
  float ScreenGlowValue() const { return _screenGlowValue; }
  bool FollowingTarget() const { return _followTarget; }
  runtime::Vec3 ReferenceVelocity() const { return _referenceVelocity; }
  bool HasConfigurationFlag(ConfigurationFlags flag) const;
  // The one gate every shake passes: the rig can shake and the player has not asked for reduced motion.
  bool ShakeAllowed() const;
  // The zoom transform's local z, 0 without one.
  float ZoomDistance() const;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FollowStep(float deltaTime);
  // The follow target's point plus the offset; false (logged once) without a target.
  bool TargetPoint(runtime::Vec3& point);
  void TurnTowards(runtime::Vec3 point, float blend);
  void ClampToBounds();
  // The rig's children; null, logged once per kind, when the scene lacks them.
  runtime::GameObject* ZoomObject();
  runtime::GameObject* ShakeObject();
  bool ZoomDistance(CameraZoomTarget target, float& distance, std::string_view prefix);

  CameraZoomTarget _currentZoomTarget = CameraZoomTarget::View_MainMenu;
  CameraZoomTarget _newZoomTarget = CameraZoomTarget::View_MainMenu;
  bool _cameraIsZooming = false;
  float _cameraZoomDuration = 0;
  bool _cameraIsShaking = false;
  float _cameraShakeDuration = 0;
  float _cameraShakeMagnitude = 0;
  runtime::Handle<runtime::Image> _screenGlowImage;
  bool _screenGlowActive = false;
  float _screenGlowValue = 0;
  CameraUpdateLoop _cameraUpdateLoop = CameraUpdateLoop::Update;
  ConfigurationFlags _configurationFlags = ConfigurationFlags::None;
  std::map<CameraZoomTarget, float> _cameraZoomTargetDictionary;
  runtime::ObjectHandle _cameraZoomTransform;
  runtime::ObjectHandle _cameraShakeTransform;
  runtime::Vec3 _cameraRootPosition;
  runtime::ObjectHandle _followTargetTransform;
  runtime::Vec2 _targetPositionOffset;
  runtime::Vec3 _referenceVelocity;
  float _smoothingRate = 0.125f;
  RotationBehaviour _rotationBehaviour = RotationBehaviour::NoRotation;
  float _turnRateInDegreesPerSecond = 15;
  runtime::Vec2 _cameraBoundingDistanceFromOrigin;
  runtime::Vec2 _cameraBoundingOrigin;
  ScreenGlowOrientation _screenGlowOrientation = ScreenGlowOrientation::Vertical;
  float _screenGlowPixelsPerUnitMultiplier = 0.5f;
  runtime::Gradient _screenGlowGradient;
  bool _followTarget = false;
  runtime::Tween::Ease _glideEase = runtime::Tween::Ease::InOutSine;
  float _glideDuration = 0.45f;
  float _hitShakeDuration = 0.25f;
  float _hitShakeMagnitude = 0.12f;
  float _blastShakeDuration = 0.4f;
  float _blastShakeMagnitude = 0.25f;

  runtime::Tween zoomTween_;
  runtime::Tween shakeTween_;
  bool reportedFollowTarget_ = false;
  bool reportedZoomTransform_ = false;
  bool reportedShakeTransform_ = false;
  // One message per unknown zoom target (the last slot for values outside the enumeration).
  std::array<bool, 5> reportedZoomTargets_{};
};

}  // namespace game

FAIRWAY_FLAGS(game::CameraController::ConfigurationFlags);
