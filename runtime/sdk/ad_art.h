// Drawing helpers for the stand-in creatives: plain filled shapes and centred tiny-font text on SDL surfaces.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace runtime {

class AdArt {
 public:
  // An ARGB8888 surface the host can upload as a texture; null (with a log line) when SDL cannot make one.
  static SDL_Surface* MakeSurface(int32_t width, int32_t height);
  static void Fill(SDL_Surface* surface, const SDL_Rect* rect, SDL_Color color);
  static void Frame(SDL_Surface* surface, SDL_Rect rect, int32_t thickness, SDL_Color color);
  // Text centred on (centerX, top), shrunk so it fits within maxWidth.
  static void CenteredText(SDL_Surface* surface, int32_t centerX, int32_t top, std::string_view text, int32_t scale,
                           int32_t maxWidth, SDL_Color color);
  // The close button of a full-screen creative: a light square with an X.
  static void CloseButton(SDL_Surface* surface, SDL_Rect rect);
};

}  // namespace runtime
