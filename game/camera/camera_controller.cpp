// Following, zoom targets, shake and screen glow of the camera rig.
#include "game/camera/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/accessibility_settings.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/smooth_damp.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/platform_services.h"
#include "runtime/tween/gradient.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/image.h"

namespace game {
namespace {

// Zoom distances are measured along this axis of the zoom transform's local space. A zoom writes
// the whole local position, so a target of -12 puts the transform at (0, 0, -12), and any x or y
// offset placed there by hand is lost.
constexpr runtime::Vec3 kViewingAxis{0, 0, 1};

// Degrees about z that turn the up axis onto the direction.
float RollTowards(runtime::Vec2 direction) { return std::atan2(-direction.x, direction.y) / runtime::kDegToRad; }

}  // namespace

// The quoted names are separate from the C++ members: renaming a member does not change the name
// it is reached by here. A Min follows the field it limits.
void CameraController::Describe(runtime::TypeBuilder<CameraController>& type) {
  type.Field("_currentZoomTarget", &CameraController::_currentZoomTarget)
      .Field("_screenGlowImage", &CameraController::_screenGlowImage)
      .Field("_cameraUpdateLoop", &CameraController::_cameraUpdateLoop)
      .Field("_configurationFlags", &CameraController::_configurationFlags)
      .Field("_cameraZoomTargetDictionary", &CameraController::_cameraZoomTargetDictionary)
      .Field("_cameraZoomTransform", &CameraController::_cameraZoomTransform)
      .Field("_cameraShakeTransform", &CameraController::_cameraShakeTransform)
      .Field("_followTargetTransform", &CameraController::_followTargetTransform)
      .Field("_targetPositionOffset", &CameraController::_targetPositionOffset)
      .Field("_smoothingRate", &CameraController::_smoothingRate)
      .Field("_rotationBehaviour", &CameraController::_rotationBehaviour)
      .Field("_turnRateInDegreesPerSecond", &CameraController::_turnRateInDegreesPerSecond)
      .Field("_cameraBoundingDistanceFromOrigin", &CameraController::_cameraBoundingDistanceFromOrigin)
      .Field("_cameraBoundingOrigin", &CameraController::_cameraBoundingOrigin)
      .Field("_screenGlowOrientation", &CameraController::_screenGlowOrientation)
      .Field("_screenGlowPixelsPerUnitMultiplier", &CameraController::_screenGlowPixelsPerUnitMultiplier)
      .Field("_screenGlowGradient", &CameraController::_screenGlowGradient)
      .Field("_glideEase", &CameraController::_glideEase)
      .Field("_glideDuration", &CameraController::_glideDuration)
      .Min(0)
      .Field("_hitShakeDuration", &CameraController::_hitShakeDuration)
      .Min(0)
      .Field("_hitShakeMagnitude", &CameraController::_hitShakeMagnitude)
      .Min(0)
      .Field("_blastShakeDuration", &CameraController::_blastShakeDuration)
      .Min(0)
      .Field("_blastShakeMagnitude", &CameraController::_blastShakeMagnitude)
      .Min(0)
      .Property("CurrentZoomTarget", &CameraController::CurrentZoomTarget)
      .Property("CameraIsZooming", &CameraController::CameraIsZooming)
      .Property("CameraIsShaking", &CameraController::CameraIsShaking)
      .Property("ShakeAllowed", &CameraController::ShakeAllowed)
      .Property("ScreenGlowActive", &CameraController::ScreenGlowActive)
      .Property("ScreenGlowValue", &CameraController::ScreenGlowValue)
      .Property("FollowingTarget", &CameraController::FollowingTarget)
      .Property("ZoomDistance", &CameraController::ZoomDistance)
      .Operation("SnapCameraPositionToTarget", &CameraController::SnapCameraPositionToTarget)
      .Operation("StartFollowTarget", &CameraController::StartFollowTarget)
      .Operation("StopFollowTarget", &CameraController::StopFollowTarget)
      .Operation("SetCameraZoom", &CameraController::SetCameraZoom)
      .Operation("GlideCameraZoom", &CameraController::GlideCameraZoom)
      .Operation("ShakeForHit", &CameraController::ShakeForHit)
      .Operation("ShakeForBlast", &CameraController::ShakeForBlast)
      .Operation("KillShake", &CameraController::KillShake)
      .Operation("PauseShake", &CameraController::PauseShake)
      .Operation("ResumeShake", &CameraController::ResumeShake)
      .Operation("ActivateScreenGlow", &CameraController::ActivateScreenGlow)
      .Operation("DeactivateScreenGlow", &CameraController::DeactivateScreenGlow)
      .Operation("SetScreenGlowValue", &CameraController::SetScreenGlowValue);
}

// ShakeCamera asks this once, before a shake starts, so a change of setting counts from the next
// shake on. Ending one that is already running takes a KillShake, as SetShakeEnabled does.
bool CameraController::ShakeAllowed() const {
  // The player's screen-shake switch and reduced motion both have a say: either one keeps the camera still.
  return HasConfigurationFlag(ConfigurationFlags::EnableCameraShake) && ShakeEnabled() &&
         !AccessibilitySettings::ReducedMotion();
}

// Zoom, shake and glow commands whose flag is off return before they look up their object, so a
// part that is switched off logs nothing about a missing transform.
bool CameraController::HasConfigurationFlag(ConfigurationFlags flag) const {
  return runtime::HasFlag(_configurationFlags, flag);
}

// Reads where the zoom transform is now, not the distance listed for the current target, so during
// a glide it gives the values in between. It is 0 when there is no zoom transform.
float CameraController::ZoomDistance() const {
  const runtime::GameObject* zoom = _cameraZoomTransform.Get();
  return zoom != nullptr ? zoom->GetTransform().LocalPosition().z : 0.0f;
}

void CameraController::Awake() {
  // A controller that does not get the instance stops here: it asks for no update phase and leaves
  // the zoom, shake and glow objects as they were.
  if (!ClaimInstance(this)) return;
  switch (_cameraUpdateLoop) {
    case CameraUpdateLoop::Update:
      UsePhases(PhaseFlags::Update);
      break;
    case CameraUpdateLoop::LateUpdate:
      UsePhases(PhaseFlags::LateUpdate);
      break;
    case CameraUpdateLoop::FixedUpdate:
      UsePhases(PhaseFlags::FixedUpdate);
      break;
  }
  if (runtime::GameObject* shake = _cameraShakeTransform.Get()) {
    // This is the rest position that KillShake and the end of a shake return to. It has to be
    // taken before the first shake, or an offset from the middle of one would become the new rest.
    _cameraRootPosition = shake->GetTransform().LocalPosition();
  }
  if (HasConfigurationFlag(ConfigurationFlags::EnableZoomControls)) {
    float distance = 0;
    runtime::GameObject* zoom = ZoomObject();
    // Puts the camera at the distance of the target it claims to be on. Without this the two could
    // disagree from the start, and GlideCameraZoom to that same target would return early and
    // never correct it.
    if (zoom != nullptr && ZoomDistance(_currentZoomTarget, distance, "CameraController: ")) {
      zoom->GetTransform().SetLocalPosition(kViewingAxis * distance);
    }
  }
  if (HasConfigurationFlag(ConfigurationFlags::EnableScreenGlow)) {
    _screenGlowActive = false;
    _screenGlowValue = 0;
    if (runtime::Image* glow = _screenGlowImage.Get()) {
      glow->SetEnabled(false);
      glow->SetColor(_screenGlowGradient.Evaluate(0));
    }
  }
}

void CameraController::OnDestroy() { ReleaseInstance(this); }

// The loop is checked here as well as in Awake, so only the chosen phase moves the camera.
// Following in two phases would advance the smoothing twice in a frame.
void CameraController::Update() {
  if (_cameraUpdateLoop == CameraUpdateLoop::Update) FollowStep(runtime::Time::DeltaTime());
}

void CameraController::LateUpdate() {
  if (_cameraUpdateLoop == CameraUpdateLoop::LateUpdate) FollowStep(runtime::Time::DeltaTime());
}

void CameraController::FixedUpdate() {
  if (_cameraUpdateLoop == CameraUpdateLoop::FixedUpdate && _followTarget) FollowStep(runtime::Time::DeltaTime());
}

// Gives the target's world position plus the offset. On false the point is left unset, so callers
// must not use it. The warning comes once per controller, since FollowStep asks again at every
// step.
bool CameraController::TargetPoint(runtime::Vec3& point) {
  runtime::GameObject* target = _followTargetTransform.Get();
  if (target == nullptr) {
    if (!reportedFollowTarget_) {
      reportedFollowTarget_ = true;
      Debug::LogWarning("CameraController: no follow target - the camera stays where it is", &Object());
    }
    return false;
  }
  point = target->GetTransform().Position() + runtime::Vec3(_targetPositionOffset);
  return true;
}

// One step moves the root, then turns it, then clamps it. The turn is therefore measured from the
// unclamped position, and the bounds have the last word on where the camera ends up. Without a
// target the step ends before all three.
void CameraController::FollowStep(float deltaTime) {
  if (!HasConfigurationFlag(ConfigurationFlags::FollowTarget)) return;
  runtime::Vec3 point;
  if (!TargetPoint(point)) return;
  runtime::Transform& root = GetTransform();
  if (_smoothingRate <= 0) {
    // No smoothing asked for: on the target at once, with no spring speed left over to spill into later steps.
    _referenceVelocity = {};
    root.SetPosition(point);
  } else {
    const runtime::Vec3 at = root.Position();
    // Each axis keeps its own speed in _referenceVelocity from one step to the next. Whatever
    // moves the root by other means should clear it, as SetCameraPosition does, or the old speed
    // carries on from the new place.
    root.SetPosition({runtime::SmoothDamp(at.x, point.x, _referenceVelocity.x, _smoothingRate, deltaTime),
                      runtime::SmoothDamp(at.y, point.y, _referenceVelocity.y, _smoothingRate, deltaTime),
                      runtime::SmoothDamp(at.z, point.z, _referenceVelocity.z, _smoothingRate, deltaTime)});
  }
  if (_rotationBehaviour == RotationBehaviour::SnapRotationToMatch) {
    TurnTowards(point, 1);
  } else if (_rotationBehaviour == RotationBehaviour::RotateOverTime) {
    TurnTowards(point, _turnRateInDegreesPerSecond * deltaTime);
  }
  ClampToBounds();
}

// Blend is the share of the remaining turn to make now, held to 0..1. With the rotation at 0 and
// the point straight to the left, the wanted roll is 90 degrees: a blend of 0.25 turns to 22.5, a
// blend of 1 goes all the way.
void CameraController::TurnTowards(runtime::Vec3 point, float blend) {
  runtime::Transform& root = GetTransform();
  const runtime::Vec2 toPoint = point.XY() - root.Position().XY();
  // Standing on the target gives no direction: keep the rotation rather than snapping to a made-up one.
  if (toPoint.Length() <= 0.00001f) return;
  const float wanted = RollTowards(toPoint.Normalized());
  const float current = root.LocalRotation();
  const float t = std::clamp(blend, 0.0f, 1.0f);
  root.SetLocalRotation(current +
                        runtime::Tweens::RotationDelta(current, wanted, runtime::Tween::RotateMode::Fast) * t);
}

void CameraController::ClampToBounds() {
  if (!HasConfigurationFlag(ConfigurationFlags::MovementBounds)) return;
  runtime::Transform& root = GetTransform();
  const runtime::Vec3 at = root.Position();
  // A negative distance counts as its size. Otherwise the lower limit would lie above the upper
  // one, which std::clamp does not allow. With origin 2 and distance 5, x stays within -3 to 7, so
  // 9 becomes 7.
  const float halfWidth = std::fabs(_cameraBoundingDistanceFromOrigin.x);
  const float halfHeight = std::fabs(_cameraBoundingDistanceFromOrigin.y);
  const runtime::Vec3 clamped{
      std::clamp(at.x, _cameraBoundingOrigin.x - halfWidth, _cameraBoundingOrigin.x + halfWidth),
      std::clamp(at.y, _cameraBoundingOrigin.y - halfHeight, _cameraBoundingOrigin.y + halfHeight), at.z};
  if (clamped != at) root.SetPosition(clamped);
}

// Places the root without looking at the follow target or the bounds. While following is on, the
// next step starts from here and heads back to the target.
void CameraController::SetCameraPosition(runtime::Vec2 newPosition) {
  _referenceVelocity = {};
  GetTransform().SetPosition(runtime::Vec3(newPosition));
}

// Moves nothing by itself: the offset is added the next time TargetPoint is asked, by a follow
// step or a snap.
void CameraController::SetCameraOffset(runtime::Vec2 newOffset) {
  if (HasConfigurationFlag(ConfigurationFlags::FollowTarget)) _targetPositionOffset = newOffset;
}

// Skips the smoothing but not the bounds: a target outside them leaves the camera at the edge.
void CameraController::SnapCameraPositionToTarget() {
  if (!HasConfigurationFlag(ConfigurationFlags::FollowTarget)) return;
  runtime::Vec3 point;
  if (!TargetPoint(point)) return;
  GetTransform().SetPosition(point);
  if (_rotationBehaviour != RotationBehaviour::NoRotation) TurnTowards(point, 1);
  ClampToBounds();
}

void CameraController::StartFollowTarget() {
  _followTarget = true;
  SnapCameraPositionToTarget();
}

void CameraController::StopFollowTarget() { _followTarget = false; }

// Returns null each time the transform is missing but logs only the first time, so callers check
// for null and need no message of their own.
runtime::GameObject* CameraController::ZoomObject() {
  runtime::GameObject* zoom = _cameraZoomTransform.Get();
  if (zoom == nullptr && !reportedZoomTransform_) {
    reportedZoomTransform_ = true;
    Debug::LogError("CameraController: no zoom transform - zoom commands are ignored", &Object());
  }
  return zoom;
}

runtime::GameObject* CameraController::ShakeObject() {
  runtime::GameObject* shake = _cameraShakeTransform.Get();
  if (shake == nullptr && !reportedShakeTransform_) {
    reportedShakeTransform_ = true;
    Debug::LogError("CameraController: no shake transform - shake commands are ignored", &Object());
  }
  return shake;
}

// Looks up the distance set for a target; on false the distance passed in is unchanged.
bool CameraController::ZoomDistance(CameraZoomTarget target, float& distance, std::string_view prefix) {
  const auto found = _cameraZoomTargetDictionary.find(target);
  if (found == _cameraZoomTargetDictionary.end()) {
    const auto value = static_cast<int32_t>(target);
    // Values 0 to 3 each have their own reported mark and all others share slot 4. A missing 2 and
    // a missing 3 are logged once each, while after a missing 7 a missing -1 stays silent.
    const size_t slot = value >= 0 && value < 4 ? static_cast<size_t>(value) : 4;
    if (!reportedZoomTargets_[slot]) {
      // A designer-bound event may ask every frame; one message says it all.
      reportedZoomTargets_[slot] = true;
      const std::string_view name = runtime::EnumName(target);
      Debug::LogError(std::string(prefix) + (name.empty() ? std::to_string(value) : std::string(name)) +
                          " does not exist in the Camera Zoom Target Dictionary.",
                      &Object());
    }
    return false;
  }
  distance = found->second;
  return true;
}

void CameraController::SetCameraZoom(CameraZoomTarget newZoomTarget) {
  if (!HasConfigurationFlag(ConfigurationFlags::EnableZoomControls)) return;
  float distance = 0;
  if (!ZoomDistance(newZoomTarget, distance, "")) return;
  runtime::GameObject* zoom = ZoomObject();
  if (zoom == nullptr) return;
  // The running glide has to stop before the position is set, or it would go on moving the camera
  // away from the new distance. The lookups come first, so a request that fails leaves the glide
  // alone.
  zoomTween_.Kill();
  _cameraIsZooming = false;
  _currentZoomTarget = newZoomTarget;
  zoom->GetTransform().SetLocalPosition(kViewingAxis * distance);
}

// Refuses a new zoom while one is running or when the camera is already on that target.
// GlideCameraZoom clears both cases beforehand, so it gets through where a direct call is turned
// away.
void CameraController::StartCameraZoom(CameraZoomTarget newZoomTarget, runtime::Tween::Ease zoomEase,
                                       float zoomDuration) {
  if (!HasConfigurationFlag(ConfigurationFlags::EnableZoomControls)) return;
  float distance = 0;
  if (!ZoomDistance(newZoomTarget, distance, "CameraController: ")) return;
  if (_cameraIsZooming) {
    Debug::LogWarning("CameraController: Camera is currently zooming - new zoom command ignored", &Object());
    return;
  }
  if (newZoomTarget == _currentZoomTarget) {
    Debug::LogWarning("CameraController: Camera zoom target is same as current target - new zoom command ignored",
                      &Object());
    return;
  }
  runtime::GameObject* zoom = ZoomObject();
  if (zoom == nullptr) return;
  // The target is only noted here and becomes the current one when the tween completes. Until then
  // _currentZoomTarget still names the zoom the camera is leaving.
  _newZoomTarget = newZoomTarget;
  _cameraZoomDuration = zoomDuration;
  _cameraIsZooming = true;
  // In the root's space, so the zoom only ever moves the camera along its axis while the root follows.
  zoomTween_ = runtime::Tweens::MoveLocal(*zoom, kViewingAxis * distance, std::max(zoomDuration, 0.0f))
                   .SetEase(zoomEase)
                   .OnComplete([this] {
                     _cameraIsZooming = false;
                     _currentZoomTarget = _newZoomTarget;
                   });
}

void CameraController::GlideCameraZoom(CameraZoomTarget newZoomTarget) {
  if (!HasConfigurationFlag(ConfigurationFlags::EnableZoomControls)) return;
  // A state that follows before the last glide ended (a quick game over, a round left at once) starts from
  // where that glide was going, so the newest state always wins.
  if (_cameraIsZooming) SetCameraZoom(_newZoomTarget);
  // This comparison must follow the jump above, which changes the current target. During a glide
  // from A to B, asking for C jumps to B and glides on to C; asking for B again jumps to B and
  // stops there.
  if (newZoomTarget == _currentZoomTarget) return;
  StartCameraZoom(newZoomTarget, _glideEase, _glideDuration);
}

// Hit and blast shakes both overwrite, so the latest one wins whatever its strength: a light hit
// just after a blast cuts the blast's shake short.
void CameraController::ShakeForHit() { ShakeCamera(_hitShakeDuration, _hitShakeMagnitude, true); }

void CameraController::ShakeForBlast() { ShakeCamera(_blastShakeDuration, _blastShakeMagnitude, true); }

// Shaking counts as on when there are no platform services or when nothing has been saved yet.
bool CameraController::ShakeEnabled() {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  return platform == nullptr || platform->Prefs().GetBool(kShakePreference, true);
}

// Turning the shake off also ends one that is running, even when there is no platform to save the
// choice. Turning it on starts nothing.
void CameraController::SetShakeEnabled(bool enabled) {
  if (auto* platform = runtime::PlatformServices::CurrentOrNull()) platform->Prefs().SetBool(kShakePreference, enabled);
  if (!enabled && Instance() != nullptr) Instance()->KillShake();
}

void CameraController::ShakeCamera(float duration, float magnitude, bool overwriteShake) {
  if (!ShakeAllowed()) return;
  // KillShake clears _cameraIsShaking and puts the transform back at rest, so the check below
  // passes and the new shake starts from the rest position, not from the old one's offset. Without
  // overwriting, a running shake makes this call warn and do nothing.
  if (overwriteShake) KillShake();
  if (_cameraIsShaking) {
    Debug::LogWarning(
        "CameraController: Camera is currently shaking - to overwrite the shake please set overwriteShake to true "
        "in your ShakeCamera call",
        &Object());
    return;
  }
  runtime::GameObject* shake = ShakeObject();
  if (shake == nullptr) return;
  _cameraIsShaking = true;
  _cameraShakeDuration = duration;
  _cameraShakeMagnitude = magnitude;
  // In the view plane only: a shake along the viewing axis would read as a zoom.
  shakeTween_ =
      runtime::Tweens::ShakePosition(*shake, std::max(duration, 0.0f), {magnitude, magnitude, 0}, 10, 90, true)
          .OnComplete([this] {
            _cameraIsShaking = false;
            // The transform is fetched again when the shake ends rather than kept from its start,
            // so one that has gone by then is skipped.
            if (runtime::GameObject* rest = _cameraShakeTransform.Get()) {
              rest->GetTransform().SetLocalPosition(_cameraRootPosition);
            }
          });
}

// The tween is stopped before the position is restored, so it cannot move the transform off its
// rest again. The reset also happens when no shake is running.
void CameraController::KillShake() {
  if (!HasConfigurationFlag(ConfigurationFlags::EnableCameraShake)) return;
  _cameraIsShaking = false;
  shakeTween_.Kill();
  if (runtime::GameObject* shake = ShakeObject()) shake->GetTransform().SetLocalPosition(_cameraRootPosition);
}

// A paused shake still counts as shaking and keeps its current offset. A ShakeCamera call that
// does not overwrite is refused until the shake is resumed and completes, or is killed.
void CameraController::PauseShake() {
  if (HasConfigurationFlag(ConfigurationFlags::EnableCameraShake)) shakeTween_.Pause();
}

void CameraController::ResumeShake() {
  if (HasConfigurationFlag(ConfigurationFlags::EnableCameraShake)) shakeTween_.Play();
}

// Shows the image in the colour it last had: the glow value is not reset, so a value set while the
// glow was hidden appears at once.
void CameraController::ActivateScreenGlow() {
  if (!HasConfigurationFlag(ConfigurationFlags::EnableScreenGlow)) return;
  _screenGlowActive = true;
  if (runtime::Image* glow = _screenGlowImage.Get()) glow->SetEnabled(true);
}

// Only hides the image; the value and colour stay for the next activation.
void CameraController::DeactivateScreenGlow() {
  if (!HasConfigurationFlag(ConfigurationFlags::EnableScreenGlow)) return;
  _screenGlowActive = false;
  if (runtime::Image* glow = _screenGlowImage.Get()) glow->SetEnabled(false);
}

// Works whether or not the glow is showing. The value is held to 0..1 before it picks a colour
// from the gradient, so 1.4 gives the colour at the end, and the value is kept even without an
// image.
void CameraController::SetScreenGlowValue(float screenGlowValue) {
  if (!HasConfigurationFlag(ConfigurationFlags::EnableScreenGlow)) return;
  _screenGlowValue = std::clamp(screenGlowValue, 0.0f, 1.0f);
  if (runtime::Image* glow = _screenGlowImage.Get()) glow->SetColor(_screenGlowGradient.Evaluate(_screenGlowValue));
}

FAIRWAY_REGISTER_COMPONENT(CameraController);

}  // namespace game
