// The game's one way to read the on-screen joysticks: axes, input and direction by the joystick's place in use.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/player/corvane_joystick.h"
#include "game/player/joystick_configuration.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class InputController : public runtime::Component, public runtime::Singleton<InputController> {
 public:
  FAIRWAY_ENUM(JoystickMode, Unassigned = 0, SingleJoystick = 1, DualJoystick = 2);
  FAIRWAY_ENUM(JoystickCopyMode, PrimaryToSecondary = 0, SecondaryToPrimary = 1);

  static void Describe(runtime::TypeBuilder<InputController>& type);

  // An index outside the joysticks in use (or a joystick that is gone) reads 0, false or None and changes nothing.
  float GetXAxis(int32_t joystickIndex) const;
  float GetYAxis(int32_t joystickIndex) const;
  bool HasInput(int32_t joystickIndex) const;
  CorvaneJoystick::JoystickDirection GetJoystickDirection(int32_t joystickIndex) const;
  void EnableJoystick(int32_t joystickIndex);
  void DisableJoystick(int32_t joystickIndex);
  void ResetJoystick(int32_t joystickIndex);

  JoystickMode CurrentJoystickMode() const { return _joystickMode; }
  int32_t ActiveJoystickCount() const { return static_cast<int32_t>(_activeJoystickList.size()); }
  CorvaneJoystick* Joystick(int32_t joystickIndex) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  JoystickMode _joystickMode = JoystickMode::Unassigned;
  runtime::ObjectHandle _joystickContainer;
  runtime::Handle<CorvaneJoystick> _primaryJoystick;
  runtime::Handle<CorvaneJoystick> _secondaryJoystick;
  std::vector<runtime::Handle<CorvaneJoystick>> _activeJoystickList;
};

}  // namespace game
