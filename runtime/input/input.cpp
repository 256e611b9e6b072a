// Per-frame input state: raw host events become touches, button edges and key edges at the input phase.
#include "runtime/input/input.h"

#include <algorithm>
#include <cstddef>

#include "runtime/input/key_bindings.h"
#include "runtime/input/sdl_button_watch.h"

namespace runtime {
namespace {

// Replays the raw events queued since the previous input phase into touches, button flags and key
// lists, which the static Input getters then read through the current engine's InputSystem.
// OnInput first retires the last frame's edges, then applies events in arrival order until one
// would release a press begun in the same pass. Without an engine or input system the getters
// answer zero, false or a default value, except that multi-touch reads as enabled.
InputSystem* State() { return InputSystem::Current(); }

bool Contains(const std::vector<std::string>& keys, std::string_view key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// The watch can push events as soon as it is built. It is the last member declared, so queued_
// exists before it and is destroyed after it has stopped listening.
InputSystem::InputSystem() : buttonWatch_(std::make_unique<SdlButtonWatch>(*this)) {}

// Defined here because unique_ptr needs the complete SdlButtonWatch type, which the header only
// forward-declares.
InputSystem::~InputSystem() = default;

InputSystem* InputSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<InputSystem>() : nullptr;
}

void InputSystem::OnInput() {
  // Edges last one frame; ended touches leave the list a frame after they were reported as ended.
  std::erase_if(touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& touch : touches) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
  // Only edges are cleared; held buttons, held keys and gamepad axes keep their values until an
  // event changes them.
  for (int32_t i = 0; i < 3; ++i) mouseDown[i] = mouseUp[i] = false;
  keysDown.clear();
  keysUp.clear();

  applying_.clear();
  // The swap leaves queued_ empty, so events put back below stand ahead of whatever is pushed
  // later.
  applying_.swap(queued_);
  for (size_t index = 0; index < applying_.size(); ++index) {
    const RawEvent& event = applying_[index];
    // A press and its release in one frame (a touchpad tap, a quick click) would leave no frame that sees the
    // press: the release and all after it wait for the next frame, so every reader sees a whole click.
    if (ReleasesAPressOfThisFrame(event)) {
      // With MouseDown, MouseUp, KeyDown queued, this frame applies the first and the next frame
      // the other two, in the same order.
      queued_.insert(queued_.begin(), applying_.begin() + static_cast<std::ptrdiff_t>(index), applying_.end());
      break;
    }
    switch (event.kind) {
      case RawKind::TouchDown: {
        // A finger that is already down (a lost lift) starts again rather than being counted twice.
        std::erase_if(touches, [&](const Touch& t) { return t.fingerId == event.id; });
        // With multi-touch off, a second finger gets no entry, so its later moves and lift match
        // nothing.
        if (!multiTouch && !touches.empty()) break;
        Touch touch;
        touch.fingerId = event.id;
        touch.position = event.position;
        touch.phase = TouchPhase::Began;
        touches.push_back(touch);
        break;
      }
      case RawKind::TouchMove:
        for (Touch& touch : touches) {
          if (touch.fingerId != event.id) continue;
          // Adds up several moves in one frame: from (10,10) to (13,10) to (15,12) gives (5,2).
          // The delta must be taken before position is overwritten.
          touch.deltaPosition += event.position - touch.position;
          touch.position = event.position;
          // A touch that starts and moves in the same frame still reports Began.
          if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
        }
        break;
      case RawKind::TouchUp:
        for (Touch& touch : touches) {
          if (touch.fingerId != event.id) continue;
          touch.position = event.position;
          touch.phase = TouchPhase::Ended;
        }
        break;
      case RawKind::MouseDown:
        // Other button ids would index past the three-element arrays; they only move the pointer.
        if (event.id >= 0 && event.id < 3) {
          mouseHeld[event.id] = true;
          mouseDown[event.id] = true;
        }
        mousePosition = event.position;
        break;
      case RawKind::MouseUp:
        if (event.id >= 0 && event.id < 3) {
          mouseHeld[event.id] = false;
          mouseUp[event.id] = true;
        }
        mousePosition = event.position;
        break;
      case RawKind::MouseMove:
        mousePosition = event.position;
        break;
      case RawKind::KeyDown:
        // Repeated downs of a held key make no new edge.
        if (!Contains(keysHeld, event.key)) {
          keysHeld.push_back(event.key);
          keysDown.push_back(event.key);
        }
        break;
      case RawKind::KeyUp:
        // A release of a key that is not held is ignored, which lets SdlButtonWatch release both
        // "tab" and "backtab" at once.
        if (Contains(keysHeld, event.key)) {
          std::erase(keysHeld, event.key);
          keysUp.push_back(event.key);
        }
        break;
      case RawKind::GamepadAxis:
        if (event.id >= 0 && event.id < 2) gamepadAxis[event.id] = std::clamp(event.value, -1.0f, 1.0f);
        break;
    }
  }
}

// Judges by what this pass has applied so far. The next pass resets mouseDown and the Began phase
// first, so a postponed release then goes through. Keys are not postponed: one tapped within a
// single pass appears in both keysDown and keysUp but not in keysHeld.
bool InputSystem::ReleasesAPressOfThisFrame(const RawEvent& event) const {
  if (event.kind == RawKind::TouchUp) {
    return std::any_of(touches.begin(), touches.end(),
                       [&](const Touch& t) { return t.fingerId == event.id && t.phase == TouchPhase::Began; });
  }
  if (event.kind == RawKind::MouseUp) return event.id >= 0 && event.id < 3 && mouseDown[event.id];
  return false;
}

int32_t Input::TouchCount() {
  auto* state = State();
  return state != nullptr ? static_cast<int32_t>(state->touches.size()) : 0;
}

Touch Input::GetTouch(int32_t index) {
  auto* state = State();
  // The default Touch has phase Began and finger 0, so it looks like a real one; bound the index
  // by TouchCount.
  if (state == nullptr || index < 0 || static_cast<size_t>(index) >= state->touches.size()) return Touch{};
  return state->touches[index];
}

bool Input::MultiTouchEnabled() {
  auto* state = State();
  return state == nullptr || state->multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
  if (auto* state = State()) state->multiTouch = enabled;
}

bool Input::GetMouseButton(int32_t button) {
  auto* state = State();
  return state != nullptr && button >= 0 && button < 3 && state->mouseHeld[button];
}

bool Input::GetMouseButtonDown(int32_t button) {
  auto* state = State();
  return state != nullptr && button >= 0 && button < 3 && state->mouseDown[button];
}

bool Input::GetMouseButtonUp(int32_t button) {
  auto* state = State();
  return state != nullptr && button >= 0 && button < 3 && state->mouseUp[button];
}

Vec2 Input::MousePosition() {
  auto* state = State();
  return state != nullptr ? state->mousePosition : Vec2{};
}

bool Input::GetKey(std::string_view key) {
  auto* state = State();
  return state != nullptr && Contains(state->keysHeld, key);
}

bool Input::GetKeyDown(std::string_view key) {
  auto* state = State();
  return state != nullptr && Contains(state->keysDown, key);
}

bool Input::GetKeyUp(std::string_view key) {
  auto* state = State();
  return state != nullptr && Contains(state->keysUp, key);
}

float Input::GetAxisRaw(std::string_view axis) {
  auto* state = State();
  if (state == nullptr) return 0;
  float value = 0;
  if (axis == "Horizontal") {
    if (KeyBindings::Held(KeyBindings::Action::Left)) value -= 1;
    if (KeyBindings::Held(KeyBindings::Action::Right)) value += 1;
    if (value == 0) value = state->gamepadAxis[0];
  } else if (axis == "Vertical") {
    if (KeyBindings::Held(KeyBindings::Action::Down)) value -= 1;
    if (KeyBindings::Held(KeyBindings::Action::Up)) value += 1;
    if (value == 0) value = state->gamepadAxis[1];
  }
  return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace runtime
