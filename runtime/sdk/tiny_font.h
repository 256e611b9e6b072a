// A 5 x 7 pixel capital font for the stand-in creatives, so they draw without a font file.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>

namespace runtime {

class TinyFont {
 public:
  // Letters are drawn in capitals; characters without a glyph leave a gap. `scale` is the size of one font pixel.
  static void Draw(SDL_Surface* surface, int32_t x, int32_t y, std::string_view text, int32_t scale, SDL_Color color);
  static int32_t Width(std::string_view text, int32_t scale) { return static_cast<int32_t>(text.size()) * 6 * scale; }
  static int32_t Height(int32_t scale) { return 7 * scale; }
};

}  // namespace runtime
