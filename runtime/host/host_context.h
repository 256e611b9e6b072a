// What a host hands to the runtime systems it installs: the renderer, the screen and the run mode.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace runtime {

struct HostContext {
  SDL_Renderer* renderer = nullptr;  // the window's renderer, or a software renderer drawing into a surface
  SDL_Window* window = nullptr;      // null in the headless host
  int32_t screenWidth = 540;
  int32_t screenHeight = 960;
  float dpi = 160;
  bool headless = true;
  std::string dataDirectory;
};

}  // namespace runtime
