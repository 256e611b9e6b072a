// Hears, straight from SDL's event stream, the keys and pad buttons that menus read by name but the host's own
// event loop does not translate: Tab, and a gamepad's d-pad, A and B.
#pragma once

#include <cstdint>
#include <string_view>

union SDL_Event;

namespace runtime {

class InputSystem;

class SdlButtonWatch {
 public:
  // Watches for as long as it lives. SDL calls the watch from the thread that adds an event; keyboard and pad
  // events are added by the main thread's event pump, and every other event is ignored untouched.
  explicit SdlButtonWatch(InputSystem& input);
  ~SdlButtonWatch();
  SdlButtonWatch(const SdlButtonWatch&) = delete;
  SdlButtonWatch& operator=(const SdlButtonWatch&) = delete;

  // The key name of an SDL game-controller button ("pad_a", "pad_up", ...), empty for buttons menus ignore.
  static std::string_view PadButtonName(int32_t button);

 private:
  static int OnEvent(void* self, SDL_Event* event);

  InputSystem& input_;
};

}  // namespace runtime
