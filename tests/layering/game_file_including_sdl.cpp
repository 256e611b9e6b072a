// A game file that reaches for SDL itself: it must not compile, since the game speaks only to the runtime.
#include <SDL.h>

#include "runtime/core/component.h"

namespace game {

int32_t WindowWidth(SDL_Window* window) {
  int32_t width = 0;
  SDL_GetWindowSize(window, &width, nullptr);
  return width;
}

}  // namespace game
