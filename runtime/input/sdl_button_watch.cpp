// Tab and the pad's buttons, from SDL's events to the input system's named keys.
#include "runtime/input/sdl_button_watch.h"

#include <SDL.h>

#include "runtime/input/input.h"

namespace runtime {

// Registers a listener with SDL for the lifetime of the object and forwards Tab and a few pad
// buttons to the input system. OnEvent gets the object back through the user pointer, translates
// the event and pushes it, so the key state changes at the next OnInput and not inside the
// callback.
SdlButtonWatch::SdlButtonWatch(InputSystem& input) : input_(input) {
  SDL_AddEventWatch(&SdlButtonWatch::OnEvent, this);
}

// SDL finds the watch to remove by callback and user pointer together, so both must match the
// constructor's.
SdlButtonWatch::~SdlButtonWatch() { SDL_DelEventWatch(&SdlButtonWatch::OnEvent, this); }

std::string_view SdlButtonWatch::PadButtonName(int32_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "pad_up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "pad_down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "pad_left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "pad_right";
    case SDL_CONTROLLER_BUTTON_A:
      return "pad_a";
    case SDL_CONTROLLER_BUTTON_B:
      return "pad_b";
    default:
      return {};
  }
}

int SdlButtonWatch::OnEvent(void* self, SDL_Event* raw) {
  auto& watch = *static_cast<SdlButtonWatch*>(self);
  const SDL_Event& event = *raw;
  using Kind = InputSystem::RawKind;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_TAB && event.key.repeat == 0) {
        // Shift+Tab is a key of its own, "backtab"; a release lets go of either, whichever Shift was then.
        if (event.type == SDL_KEYDOWN) {
          const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
          watch.input_.Push({Kind::KeyDown, 0, {}, shift ? "backtab" : "tab", 0});
        } else {
          watch.input_.Push({Kind::KeyUp, 0, {}, "tab", 0});
          watch.input_.Push({Kind::KeyUp, 0, {}, "backtab", 0});
        }
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::string_view name = PadButtonName(event.cbutton.button);
      if (!name.empty()) {
        watch.input_.Push(
            {event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp, 0, {}, std::string(name), 0});
      }
      break;
    }
    default:
      break;
  }
  return 1;  // a watch only listens; the event goes on to the host's loop
}

}  // namespace runtime
