// The input front: which joysticks are in use, and the queries the golfer and its club make of them.
#include "game/player/input_controller.h"

#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"

namespace game {

// Maps an index to a joystick and forwards queries and commands to it. Awake claims the single
// instance, and Start fills the active list from the mode, primary first, so index 0 is the
// primary joystick. The queries and commands all go through Joystick, which is the one place that
// checks the index and the handle. Before Start the list is empty and every query gives its
// neutral answer.
void InputController::Describe(runtime::TypeBuilder<InputController>& type) {
  type.Field("_joystickMode", &InputController::_joystickMode)
      .Field("_joystickContainer", &InputController::_joystickContainer)
      .Field("_primaryJoystick", &InputController::_primaryJoystick)
      .Field("_secondaryJoystick", &InputController::_secondaryJoystick)
      .Property("ActiveJoystickCount", &InputController::ActiveJoystickCount)
      .Operation("EnableJoystick", &InputController::EnableJoystick)
      .Operation("DisableJoystick", &InputController::DisableJoystick)
      .Operation("ResetJoystick", &InputController::ResetJoystick);
}

void InputController::Awake() {
  // An instance that fails the claim sets nothing up, and the check in Start stops it again.
  if (!ClaimInstance(this)) return;
  // Two is the most that a mode adds.
  _activeJoystickList.reserve(2);
}

void InputController::Start() {
  if (Instance() != this) return;
  switch (_joystickMode) {
    case JoystickMode::SingleJoystick:
      // The handle is added even if it points to nothing. It then counts as active, but Joystick
      // returns null for it.
      _activeJoystickList.push_back(_primaryJoystick);
      break;
    case JoystickMode::DualJoystick:
      _activeJoystickList.push_back(_primaryJoystick);
      _activeJoystickList.push_back(_secondaryJoystick);
      break;
    // With no mode chosen the whole object is switched off and the list stays empty.
    case JoystickMode::Unassigned:
      Object().SetActive(false);
      return;
  }
  // The keyboard and a gamepad steer the golfer, and the golfer reads the first joystick.
  if (CorvaneJoystick* first = Joystick(0)) first->SetFollowKeysAndGamepad(true);
}

void InputController::OnDestroy() { ReleaseInstance(this); }

// Null means either an index out of range or a joystick that no longer exists, and callers must
// check for it. Negative indices are refused before the cast, which would turn them into huge
// values.
CorvaneJoystick* InputController::Joystick(int32_t joystickIndex) const {
  if (joystickIndex < 0 || joystickIndex >= ActiveJoystickCount()) return nullptr;
  return _activeJoystickList[static_cast<size_t>(joystickIndex)].Get();
}

// Gives the axis after the response curve, which is 0 while the joystick is not held.
float InputController::GetXAxis(int32_t joystickIndex) const {
  const CorvaneJoystick* joystick = Joystick(joystickIndex);
  return joystick != nullptr ? joystick->GetXAxis() : 0.0f;
}

float InputController::GetYAxis(int32_t joystickIndex) const {
  const CorvaneJoystick* joystick = Joystick(joystickIndex);
  return joystick != nullptr ? joystick->GetYAxis() : 0.0f;
}

bool InputController::HasInput(int32_t joystickIndex) const {
  const CorvaneJoystick* joystick = Joystick(joystickIndex);
  return joystick != nullptr && joystick->HasInput();
}

CorvaneJoystick::JoystickDirection InputController::GetJoystickDirection(int32_t joystickIndex) const {
  const CorvaneJoystick* joystick = Joystick(joystickIndex);
  return joystick != nullptr ? joystick->GetJoystickDirection() : CorvaneJoystick::JoystickDirection::None;
}

void InputController::EnableJoystick(int32_t joystickIndex) {
  if (CorvaneJoystick* joystick = Joystick(joystickIndex)) joystick->EnableJoystick();
}

// Also resets the joystick, so its axes and direction are cleared at once.
void InputController::DisableJoystick(int32_t joystickIndex) {
  if (CorvaneJoystick* joystick = Joystick(joystickIndex)) joystick->DisableJoystick();
}

void InputController::ResetJoystick(int32_t joystickIndex) {
  if (CorvaneJoystick* joystick = Joystick(joystickIndex)) joystick->ResetJoystick();
}

FAIRWAY_REGISTER_COMPONENT(InputController);

}  // namespace game
