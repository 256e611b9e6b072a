// The keyboard map: defaults, parsing of a remapped list and the queries the game and the menus make.
#include "runtime/input/key_bindings.h"

#include <algorithm>
#include <cctype>

#include "runtime/input/input.h"

namespace runtime {
namespace {

// Keeps one program-wide list of key names per action, filled from the defaults on first use and
// replaced through Bind. Held and Pressed ask Input about the action's fixed pad button first,
// then about the keys in its list.
struct ActionInfo {
  std::string_view name;
  std::string_view defaults;
  std::string_view pad;  // the gamepad's button for the action, never remapped; empty for none
};

// Rows must follow the order of the Action enum, whose value is the index. "escape" serves both
// back and pause, so by default one press triggers both.
constexpr std::array<ActionInfo, KeyBindings::kActionCount> kActions{{
    {"up", "up,w", "pad_up"},
    {"down", "down,s", "pad_down"},
    {"left", "left,a", "pad_left"},
    {"right", "right,d", "pad_right"},
    {"confirm", "return,space", "pad_a"},
    {"back", "escape", "pad_b"},
    {"pause", "escape", ""},
}};

const ActionInfo& Info(KeyBindings::Action action) { return kActions[static_cast<size_t>(action)]; }

// Keeps the first of any duplicates, in order, and skips empty entries: " J, left,,j" becomes "j",
// "left". Names are not checked against known keys.
std::vector<std::string> Parse(std::string_view keys) {
  std::vector<std::string> out;
  std::string each;
  auto flush = [&] {
    if (!each.empty() && std::find(out.begin(), out.end(), each) == out.end()) out.push_back(each);
    each.clear();
  };
  for (const char c : keys) {
    if (c == ',') {
      flush();
    } else if (std::isspace(static_cast<unsigned char>(c)) == 0) {
      each.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
  }
  // The last name has no comma after it to flush it.
  flush();
  return out;
}

std::array<std::vector<std::string>, KeyBindings::kActionCount>& Table() {
  // Built on the first call, so it is ready whichever function here runs first.
  static std::array<std::vector<std::string>, KeyBindings::kActionCount> table = [] {
    std::array<std::vector<std::string>, KeyBindings::kActionCount> made;
    for (size_t i = 0; i < made.size(); ++i) made[i] = Parse(kActions[i].defaults);
    return made;
  }();
  return table;
}

}  // namespace

std::string_view KeyBindings::Name(Action action) { return Info(action).name; }

std::string_view KeyBindings::DefaultKeys(Action action) { return Info(action).defaults; }

void KeyBindings::Bind(Action action, std::string_view keys) {
  std::vector<std::string> parsed = Parse(keys);
  // A list without names, such as " , ", restores the defaults, so no action is left without a
  // key.
  Table()[static_cast<size_t>(action)] = parsed.empty() ? Parse(Info(action).defaults) : std::move(parsed);
}

void KeyBindings::ResetAll() {
  for (size_t i = 0; i < kActionCount; ++i) Bind(static_cast<Action>(i), {});
}

// Refers to the live table: a later Bind changes the contents and invalidates iterators into them.
const std::vector<std::string>& KeyBindings::Keys(Action action) { return Table()[static_cast<size_t>(action)]; }

std::string KeyBindings::Joined(Action action) {
  std::string out;
  for (const std::string& key : Keys(action)) out += (out.empty() ? "" : ",") + key;
  return out;
}

bool KeyBindings::Held(Action action) {
  const std::string_view pad = Info(action).pad;
  if (!pad.empty() && Input::GetKey(pad)) return true;
  return std::any_of(Keys(action).begin(), Keys(action).end(),
                     [](const std::string& key) { return Input::GetKey(key); });
}

// Edges count per key: with "up" already held, pressing "w" reports Up as pressed again.
bool KeyBindings::Pressed(Action action) {
  const std::string_view pad = Info(action).pad;
  if (!pad.empty() && Input::GetKeyDown(pad)) return true;
  return std::any_of(Keys(action).begin(), Keys(action).end(),
                     [](const std::string& key) { return Input::GetKeyDown(key); });
}

}  // namespace runtime
