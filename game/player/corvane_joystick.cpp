// The joystick's per-frame following, its queries and its reset.
#include "game/player/corvane_joystick.h"

#include <cmath>

#include "game/core/world_controller.h"
#include "game/player/joystick_math.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/input/input.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Turns one input point per frame into two axes and a knob position. While a round or the tutorial
// runs, Update picks a point, passes it with the rest point to JoystickMath::Track, and places the
// knob from the axes Track leaves in the configuration. That optional configuration holds both the
// settings and the live state, so the methods that need it give up or return neutral values when
// it is empty. Losing the point, entering an ignored rectangle, leaving the radius and disabling
// all end in ResetJoystick. The pixel radii must be computed before Track can accept a touch.
void CorvaneJoystick::Describe(runtime::TypeBuilder<CorvaneJoystick>& type) {
  type.Field("_joystickConfiguration", &CorvaneJoystick::_joystickConfiguration)
      .Field("_joystickBaseRectTransform", &CorvaneJoystick::_joystickBaseRectTransform)
      .Field("_joystickBaseImage", &CorvaneJoystick::_joystickBaseImage)
      .Field("_joystickKnobRectTransform", &CorvaneJoystick::_joystickKnobRectTransform)
      .Field("_joystickKnobImage", &CorvaneJoystick::_joystickKnobImage)
      .Field("_debugTouchLocationRectTransform", &CorvaneJoystick::_debugTouchLocationRectTransform)
      .Field("_debugTouchLocationImage", &CorvaneJoystick::_debugTouchLocationImage)
      .Property("JoystickEnabled", &CorvaneJoystick::JoystickEnabled)
      .Property("PlayerIsTouchingJoystick", &CorvaneJoystick::PlayerIsTouchingJoystick)
      .Property("XAxis", &CorvaneJoystick::XAxis)
      .Property("YAxis", &CorvaneJoystick::YAxis)
      .Property("JoystickDirection", &CorvaneJoystick::GetJoystickDirection)
      .Property("TapRadiusInPixels", &CorvaneJoystick::TapRadiusInPixels)
      .Property("KnobMovementRadiusInPixels", &CorvaneJoystick::KnobMovementRadiusInPixels)
      .Operation("EnableJoystick", &CorvaneJoystick::EnableJoystick)
      .Operation("DisableJoystick", &CorvaneJoystick::DisableJoystick)
      .Operation("ResetJoystick", &CorvaneJoystick::ResetJoystick);
}

void CorvaneJoystick::Awake() {
  // Without a configuration the rectangle below is not looked up either, and RestPoint falls back
  // to this component's own transform.
  if (!_joystickConfiguration) return;
  _joystickControllerRectTransform = Object().GetComponent<runtime::RectTransform>();
  using Input = JoystickConfiguration::JoystickInputType;
  using Flags = JoystickConfiguration::JoystickConfigurationFlags;
  using runtime::operator&=;
  using runtime::operator~;
  // The three snapping types drop the curve flag. CurvedAxis chooses its curve by
  // AnimationCurveType and does not look at this flag.
  const Input kind = _joystickConfiguration->JoystickType;
  if (kind == Input::DPad || kind == Input::XPad || kind == Input::EightDirection) {
    _joystickConfiguration->ConfigurationFlags &= ~Flags::UseAnimationCurves;
  }
}

void CorvaneJoystick::Start() {
  if (!_joystickConfiguration) return;
  // Remembering the scale used here lets Update recompute the radii only when the canvas scale
  // changes.
  _lastCanvasScaleFactor = CanvasScaleFactor();
  JoystickMath::ComputePixelRadii(*_joystickConfiguration, _lastCanvasScaleFactor);
}

// A missing controller or canvas gives 0, which makes all pixel radii 0, so Track releases a point
// anywhere but exactly on the rest point. Update compares the scale each active frame and recovers
// once a canvas is there.
float CorvaneJoystick::CanvasScaleFactor() {
  UIController* ui = UIController::Instance();
  runtime::Canvas* canvas = ui != nullptr ? ui->UICanvas() : nullptr;
  return canvas != nullptr ? canvas->ScaleFactor() : 0.0f;
}

runtime::Vec2 CorvaneJoystick::RestPoint() const {
  const runtime::RectTransform* rect = _joystickControllerRectTransform.Get();
  return rect != nullptr ? rect->GetTransform().Position().XY() : GetTransform().Position().XY();
}

void CorvaneJoystick::Update() {
  if (!_joystickConfiguration || !_joystickEnabled) return;
  WorldController* world = WorldController::Instance();
  if (world == nullptr || !(world->GamePlaying() || world->GameTutorial())) return;

  // The desktop window resizes: radii follow the canvas so a touch means the same distance on screen.
  if (const float scale = CanvasScaleFactor(); scale != _lastCanvasScaleFactor) {
    // InsideIgnoredRect reads this stored scale too, so it has to be current before the input
    // point is tested further down.
    _lastCanvasScaleFactor = scale;
    JoystickMath::ComputePixelRadii(*_joystickConfiguration, scale);
  }

  const runtime::Vec2 rest = RestPoint();
  // Near zero in all three components stands for not recorded yet. The first rest point away from
  // the origin is stored and then kept.
  if (std::fabs(_originalPosition.x) < 1e-5f && std::fabs(_originalPosition.y) < 1e-5f &&
      std::fabs(_originalPosition.z) < 1e-5f) {
    _originalPosition = runtime::Vec3(rest);
  }
  JoystickConfiguration& configuration = *_joystickConfiguration;
  // A frame without an input point reads 0 here. Track writes the measured distance, and
  // ResetJoystick leaves it alone, so after a release it stays until the next active frame.
  configuration.DistanceBetweenTouchAndJoystick = 0;

  const std::optional<runtime::Vec2> point = ChooseInputPoint();
  // The ignored rectangles are consulted only when an earlier frame already holds the joystick, so
  // dragging into one lets go of it.
  if (!point || (configuration.PlayerIsTouchingJoystick && InsideIgnoredRect(*point))) {
    ResetJoystick();
    return;
  }
  const JoystickMath::TrackResult result = JoystickMath::Track(configuration, rest, *point);
  // Track returns Released before it touches the axes or the held flag, so the reset is what
  // clears the last deflection.
  if (result == JoystickMath::TrackResult::Released) {
    ResetJoystick();
    return;
  }
  // The marker is optional and shows the raw input point, not the knob's limited position.
  if (runtime::RectTransform* marker = _debugTouchLocationRectTransform.Get()) {
    marker->GetTransform().SetPosition(runtime::Vec3(*point));
    if (runtime::Image* image = _debugTouchLocationImage.Get()) {
      image->SetColor(result == JoystickMath::TrackResult::HeldInDeadZone ? runtime::Color{1, 0, 0, 1}
                                                                          : configuration.ValidTapPositionColor);
    }
  }
  // The knob follows the raw axes, not the curved ones. Their length is at most 1, so it stays
  // within its travel: rest (200, 200), axes (0.6, 0.8) and a travel of 40.5 pixels put it at
  // (224.3, 232.4). In the dead zone both axes are 0 and it sits at rest.
  PlaceKnob(rest + runtime::Vec2{configuration.XAxis, configuration.YAxis} * configuration.KnobMovementRadiusInPixels);
}

// Sources are tried in order: touches, mouse, then keys and gamepad. As soon as there is a touch
// the others are not read, even if Track then finds that touch too far away.
std::optional<runtime::Vec2> CorvaneJoystick::ChooseInputPoint() const {
  const runtime::Vec2 rest = RestPoint();
  const int32_t touches = runtime::Input::TouchCount();
  if (touches > 0) {
    runtime::Vec2 nearest = runtime::Input::GetTouch(0).position;
    float best = runtime::Vec2::Distance(nearest, rest);
    for (int32_t i = 1; i < touches; ++i) {
      const runtime::Vec2 position = runtime::Input::GetTouch(i).position;
      const float distance = runtime::Vec2::Distance(position, rest);
      // The strict comparison keeps the touch with the lower index when two are equally near.
      if (distance < best) {
        best = distance;
        nearest = position;
      }
    }
    return nearest;
  }
  // The held flag is last frame's result. Once a drag is released for going too far, a button that
  // is still down no longer counts until it is pressed again.
  const bool held = _joystickConfiguration->PlayerIsTouchingJoystick;
  // A press away from the joystick must not be dragged onto it: an unheld joystick only takes a fresh press.
  const bool mouseCounts = runtime::Input::GetMouseButtonDown(0) || (held && runtime::Input::GetMouseButton(0));
  if (mouseCounts) return runtime::Input::MousePosition();
  if (followKeysAndGamepad_) {
    runtime::Vec2 axis{runtime::Input::GetAxisRaw("Horizontal"), runtime::Input::GetAxisRaw("Vertical")};
    const float length = axis.Length();
    // Two keys at once give (1, 1), of length 1.41, which becomes about (0.71, 0.71). The virtual
    // finger then stays on the knob's travel circle instead of going past it, while a partly
    // tilted stick keeps its smaller value.
    if (length > 1) axis = axis / length;
    // Centred axes give no point, so letting go of the keys makes Update reset the joystick. The
    // virtual finger is still judged by the tap radius, so that must not be smaller than the
    // knob's travel.
    if (axis.x != 0 || axis.y != 0) return rest + axis * _joystickConfiguration->KnobMovementRadiusInPixels;
  }
  return std::nullopt;
}

bool CorvaneJoystick::InsideIgnoredRect(runtime::Vec2 point) const {
  for (const auto& handle : _joystickConfiguration->IgnoreInputWhenTouchingTheseRectTranforms) {
    const runtime::RectTransform* rect = handle.Get();
    // A handle whose rectangle is gone is skipped, and the others still count.
    if (rect == nullptr) continue;
    if (JoystickMath::InsideIgnoredRect(rect->GetTransform().Position().XY(), rect->Size(), _lastCanvasScaleFactor,
                                        point)) {
      return true;
    }
  }
  return false;
}

// The curve is applied at the time of the call to the axis as Track left it, after any snapping.
// The stored curve-modified axes are not used here.
float CorvaneJoystick::GetXAxis() const {
  if (!HasInput()) return 0;
  return JoystickMath::CurvedAxis(*_joystickConfiguration, _joystickConfiguration->XAxis, 0);
}

float CorvaneJoystick::GetYAxis() const {
  if (!HasInput()) return 0;
  // Index 1 picks the Y curve when the axes have separate curves.
  return JoystickMath::CurvedAxis(*_joystickConfiguration, _joystickConfiguration->YAxis, 1);
}

// A finger resting in the dead zone still counts as input, although both axes are 0.
bool CorvaneJoystick::HasInput() const {
  return _joystickConfiguration && _joystickEnabled && _joystickConfiguration->PlayerIsTouchingJoystick;
}

// Track sets a direction only for the snapping types, DPad, XPad and EightDirection. It survives
// the dead zone and goes back to None on a reset.
CorvaneJoystick::JoystickDirection CorvaneJoystick::GetJoystickDirection() const {
  return _joystickConfiguration ? _joystickConfiguration->JoystickDirection : JoystickDirection::None;
}

void CorvaneJoystick::EnableJoystick() {
  if (_joystickConfiguration) _joystickEnabled = true;
}

void CorvaneJoystick::DisableJoystick() {
  if (!_joystickConfiguration) return;
  // Once disabled, Update returns early, so nothing later would bring the knob back to rest.
  ResetJoystick();
  _joystickEnabled = false;
}

// Also runs on each active frame without input, so it must stay cheap and repeatable. Settings and
// pixel radii are left as they are.
void CorvaneJoystick::ResetJoystick() {
  if (!_joystickConfiguration) return;
  JoystickConfiguration& configuration = *_joystickConfiguration;
  configuration.PlayerIsTouchingJoystick = false;
  PlaceKnob(RestPoint());
  configuration.JoystickDirection = JoystickDirection::None;
  configuration.XAxis = 0;
  configuration.YAxis = 0;
  configuration.CurveModifiedXAxis = 0;
  configuration.CurveModifiedYAxis = 0;
}

void CorvaneJoystick::SetJoystickConfiguration(const JoystickConfiguration& configuration) {
  // The copy includes the live fields, so the held flag, axes and direction of the given
  // configuration take effect too. It must come first because the sizing and the radii below read
  // it.
  _joystickConfiguration = configuration;
  SizeImages();
  _lastCanvasScaleFactor = CanvasScaleFactor();
  JoystickMath::ComputePixelRadii(*_joystickConfiguration, _lastCanvasScaleFactor);
}

void CorvaneJoystick::SizeImages() {
  // Negative sizes become 0. The value is used as the full width and height, so 60 gives a size
  // delta of 60 by 60, while ComputePixelRadii takes half of the same sizes.
  const float base = std::fmax(_joystickConfiguration->BaseRadius, 0.0f);
  const float knob = std::fmax(_joystickConfiguration->KnobRadius, 0.0f);
  if (runtime::Image* image = _joystickBaseImage.Get()) {
    if (runtime::RectTransform* rect = image->GetRectTransform()) rect->SetSizeDelta({base, base});
  }
  if (runtime::Image* image = _joystickKnobImage.Get()) {
    if (runtime::RectTransform* rect = image->GetRectTransform()) rect->SetSizeDelta({knob, knob});
  }
}

// Either image may be missing and the other is still set. Sizes are not touched; they come from
// the configuration through SizeImages.
void CorvaneJoystick::SetJoystickImages(runtime::AssetRef<runtime::Sprite> baseSprite,
                                        runtime::AssetRef<runtime::Sprite> knobSprite, runtime::Color baseColor,
                                        runtime::Color knobColor) {
  if (runtime::Image* image = _joystickBaseImage.Get()) {
    image->SetSprite(std::move(baseSprite));
    image->SetColor(baseColor);
  }
  if (runtime::Image* image = _joystickKnobImage.Get()) {
    image->SetSprite(std::move(knobSprite));
    image->SetColor(knobColor);
  }
}

void CorvaneJoystick::PlaceKnob(runtime::Vec2 position) {
  runtime::RectTransform* knob = _joystickKnobRectTransform.Get();
  if (knob == nullptr) return;
  runtime::Transform& transform = knob->GetTransform();
  // The knob keeps its own z, since input points have only x and y. The comparison avoids writing
  // the transform again on each idle frame.
  const runtime::Vec3 current = transform.Position();
  const runtime::Vec3 wanted{position.x, position.y, current.z};
  if (current != wanted) transform.SetPosition(wanted);
}

FAIRWAY_REGISTER_COMPONENT(CorvaneJoystick);

}  // namespace game
