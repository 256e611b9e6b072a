// Touches, mouse buttons and keys as the game reads them each frame; the host feeds raw events in.
//
// Screen positions are pixels with the origin at the bottom-left corner and y pointing up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/math_types.h"

namespace runtime {

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int32_t fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Keys by their script names: "escape", "left", "right", "up", "down", "space", "return", "tab", "backtab"
// (Shift+Tab, from the window only), "f3" (the debug
// overlay), letters, digits; a gamepad's buttons read as keys too: "pad_up", "pad_down", "pad_left", "pad_right",
// "pad_a", "pad_b".
using KeyName = std::string;

class SdlButtonWatch;

class Input {
 public:
  static int32_t TouchCount();
  static Touch GetTouch(int32_t index);
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static bool GetMouseButton(int32_t button);
  static bool GetMouseButtonDown(int32_t button);
  static bool GetMouseButtonUp(int32_t button);
  static Vec2 MousePosition();

  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  // Joystick-style axes from the steering keys (arrows and WASD unless remapped, see KeyBindings) and a gamepad
  // (stick or d-pad): each in -1..1.
  static float GetAxisRaw(std::string_view axis);  // "Horizontal", "Vertical"
};

// Raw events from the host, applied at the input phase of the next frame.
class InputSystem : public System {
 public:
  enum class RawKind : int32_t {
    TouchDown,
    TouchMove,
    TouchUp,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyDown,
    KeyUp,
    GamepadAxis
  };
  struct RawEvent {
    RawKind kind;
    int32_t id = 0;  // finger id, mouse button or gamepad axis (0 = x, 1 = y)
    Vec2 position;   // pixels, origin bottom-left
    std::string key;
    float value = 0;
  };

  InputSystem();
  ~InputSystem() override;

  static InputSystem* Current();
  void Push(RawEvent event) { queued_.push_back(std::move(event)); }

  void OnInput() override;

  // State, as read through Input.
  std::vector<Touch> touches;
  bool multiTouch = true;
  bool mouseHeld[3] = {};
  bool mouseDown[3] = {};
  bool mouseUp[3] = {};
  Vec2 mousePosition;
  std::vector<std::string> keysHeld;
  std::vector<std::string> keysDown;
  std::vector<std::string> keysUp;
  float gamepadAxis[2] = {};

 private:
  bool ReleasesAPressOfThisFrame(const RawEvent& event) const;

  std::vector<RawEvent> queued_;
  std::vector<RawEvent> applying_;
  std::unique_ptr<SdlButtonWatch> buttonWatch_;
};

}  // namespace runtime
