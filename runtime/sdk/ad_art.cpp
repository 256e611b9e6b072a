// Plain shape drawing for AdArt.
#include "runtime/sdk/ad_art.h"

#include <algorithm>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/sdk/tiny_font.h"

namespace runtime {

// Creates surfaces and paints simple creatives on them from filled rectangles and small bitmap
// text. Frames and the close button are built from the same fill, so each colour goes through the
// surface's own pixel format. Sizes below 1 are raised to 1 on creation, and the caller owns the
// surface returned.
SDL_Surface* AdArt::MakeSurface(int32_t width, int32_t height) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) Log::Error(fmt::format("An ad creative could not be drawn: {}", SDL_GetError()));
  return surface;
}

// A null rect fills the whole surface. The fill overwrites pixels, alpha included, and does not
// blend.
void AdArt::Fill(SDL_Surface* surface, const SDL_Rect* rect, SDL_Color color) {
  SDL_FillRect(surface, rect, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
}

// The strips lie inside the rectangle and overlap at the corners, which does not show because
// fills do not blend.
void AdArt::Frame(SDL_Surface* surface, SDL_Rect rect, int32_t thickness, SDL_Color color) {
  const SDL_Rect sides[4] = {
      {rect.x, rect.y, rect.w, thickness},
      {rect.x, rect.y + rect.h - thickness, rect.w, thickness},
      {rect.x, rect.y, thickness, rect.h},
      {rect.x + rect.w - thickness, rect.y, thickness, rect.h},
  };
  for (const SDL_Rect& side : sides) Fill(surface, &side, color);
}

// Scale drops one step at a time but not below 1, so very long text can still be wider than
// maxWidth.
void AdArt::CenteredText(SDL_Surface* surface, int32_t centerX, int32_t top, std::string_view text, int32_t scale,
                         int32_t maxWidth, SDL_Color color) {
  while (scale > 1 && TinyFont::Width(text, scale) > maxWidth) --scale;
  TinyFont::Draw(surface, centerX - TinyFont::Width(text, scale) / 2, top, text, scale, color);
}

void AdArt::CloseButton(SDL_Surface* surface, SDL_Rect rect) {
  Fill(surface, &rect, SDL_Color{235, 235, 235, 255});
  Frame(surface, rect, std::max(1, rect.w / 16), SDL_Color{60, 60, 60, 255});
  // The X is laid out as 5 by 7 cells: a 40 pixel button gives scale 4, a 20 by 28 letter, and
  // offsets of 10 and 6.
  const int32_t scale = std::max(1, rect.h / 10);
  TinyFont::Draw(surface, rect.x + (rect.w - 5 * scale) / 2, rect.y + (rect.h - 7 * scale) / 2, "X", scale,
                 SDL_Color{40, 40, 40, 255});
}

}  // namespace runtime
