// Which keyboard keys do what: steering, confirm, back and pause, each a list of key names a player may remap
// (the settings' "keys.ACTION", a comma list such as "keys.left=j,left"). A gamepad's buttons keep their roles
// whatever the keyboard is bound to, so a bad binding can always be undone with the pad or the mouse.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class KeyBindings {
 public:
  enum class Action : int32_t { Up, Down, Left, Right, Confirm, Back, Pause };
  static constexpr size_t kActionCount = 7;

  // "up", "down", "left", "right", "confirm", "back", "pause": the setting is "keys." + this.
  static std::string_view Name(Action action);
  // The keys an action has on a fresh install, as the README lists them.
  static std::string_view DefaultKeys(Action action);

  // A comma list of key names (case and spaces ignored); an empty list gives the action its defaults back.
  static void Bind(Action action, std::string_view keys);
  static void ResetAll();
  static const std::vector<std::string>& Keys(Action action);
  // The list as a setting keeps it ("j,left").
  static std::string Joined(Action action);

  // Any of the action's keys (or its pad button) held, or pressed this frame.
  static bool Held(Action action);
  static bool Pressed(Action action);
};

}  // namespace runtime
