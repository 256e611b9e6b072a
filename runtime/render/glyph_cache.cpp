// SDL_ttf faces and the glyph atlas entries made from them.
#include "runtime/render/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>

#include "runtime/core/log.h"

namespace runtime {

// Opens SDL_ttf faces on demand and turns characters into atlas pictures with the offsets and
// advance that place them. Lookups go through FaceFor, which keeps one Face per font id, clamped
// size and bold flag; Get stores finished glyphs in that Face and reuses them. CheckGeneration
// empties those stores once the atlas generation has moved, as their regions belong to the old
// one. Faces stay open until the destructor, which closes them before TTF_Quit.
GlyphCache::GlyphCache(Atlas& atlas) : atlas_(atlas), atlasGeneration_(atlas.Generation()) {
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) Log::Error(fmt::format("SDL_ttf could not start: {}", TTF_GetError()));
}

GlyphCache::~GlyphCache() {
  for (auto& [key, face] : faces_) {
    if (face->font != nullptr) TTF_CloseFont(face->font);
  }
  faces_.clear();
  if (ttfStarted_) TTF_Quit();
}

void GlyphCache::CheckGeneration() {
  if (atlas_.Generation() == atlasGeneration_) return;
  atlasGeneration_ = atlas_.Generation();
  // This ends the life of every reference Get has returned so far. Open faces and their metrics do
  // not depend on the atlas and stay.
  for (auto& [key, face] : faces_) face->glyphs.clear();
}

GlyphCache::Face& GlyphCache::FaceFor(const Font* font, int32_t pixelSize, bool bold) {
  // Clamped before the key is built, so sizes 512 and 600 share one face.
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // The id fills the upper 32 bits, the size starts at bit 1 and bold is bit 0: size 24 in bold
  // gives 49 in the lower half. The size limit keeps it clear of the id.
  const uint64_t key = (static_cast<uint64_t>(font != nullptr ? font->Id() : 0) << 32) |
                       (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
  auto found = faces_.find(key);
  if (found != faces_.end()) return *found->second;
  auto face = std::make_unique<Face>();
  if (font != nullptr && ttfStarted_ && !font->File().empty()) {
    const bool ownBold = bold && !font->BoldFile().empty();
    const std::string file = (ownBold ? font->BoldFile() : font->File()).string();
    face->font = TTF_OpenFont(file.c_str(), pixelSize);
    if (face->font == nullptr) {
      Log::Error(fmt::format("Font {} could not be opened: {}", file, TTF_GetError()));
    } else if (bold && !ownBold) {
      TTF_SetFontStyle(face->font, TTF_STYLE_BOLD);
    }
  }
  if (face->font != nullptr) {
    face->metrics.ascent = static_cast<float>(TTF_FontAscent(face->font));
    // Some faces report a line skip smaller than their height; the larger value keeps lines from
    // overlapping.
    face->metrics.lineSkip = static_cast<float>(std::max(TTF_FontLineSkip(face->font), TTF_FontHeight(face->font)));
  } else {
    face->metrics.ascent = static_cast<float>(pixelSize) * 0.8f;
    face->metrics.lineSkip = static_cast<float>(pixelSize) * 1.2f;
  }
  // A face that failed to open is stored too, so its error is logged once per key. Each Face is a
  // separate heap object, so Get's pointer to it survives adding the fallback face.
  return *faces_.emplace(key, std::move(face)).first->second;
}

GlyphCache::Face& GlyphCache::FallbackFace(int32_t pixelSize, bool bold) {
  auto fallback = Font::Fallback();
  return FaceFor(fallback.get(), pixelSize, bold);
}

GlyphCache::Metrics GlyphCache::FaceMetrics(const Font* font, int32_t pixelSize, bool bold) {
  return FaceFor(font, pixelSize, bold).metrics;
}

float GlyphCache::Kerning(const Font* font, int32_t pixelSize, bool bold, char32_t left, char32_t right) {
  Face& face = FaceFor(font, pixelSize, bold);
  if (face.font == nullptr) return 0;
  return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face.font, left, right));
}

const GlyphCache::Glyph& GlyphCache::Get(const Font* font, int32_t pixelSize, bool bold, char32_t character) {
  CheckGeneration();
  Face* face = &FaceFor(font, pixelSize, bold);
  auto found = face->glyphs.find(character);
  if (found != face->glyphs.end()) return found->second;

  Glyph glyph;
  Face* drawing = face;
  // When the fallback lacks the character as well, drawing stays with the requested face.
  if (face->font != nullptr && !TTF_GlyphIsProvided32(face->font, character)) {
    Face& fallback = FallbackFace(pixelSize, bold);
    if (fallback.font != nullptr && TTF_GlyphIsProvided32(fallback.font, character)) drawing = &fallback;
  }
  if (drawing->font != nullptr) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_GlyphMetrics32(drawing->font, character, &minX, &maxX, &minY, &maxY, &advance);
    glyph.advance = static_cast<float>(advance);
    if (character > U' ' && maxX > minX) {
      SDL_Surface* surface = TTF_RenderGlyph32_Blended(drawing->font, character, SDL_Color{255, 255, 255, 255});
      if (surface != nullptr) {
        // The glyph surface spans the face's full height, with the picture placed after any negative bearing.
        glyph.left = static_cast<float>(std::min(minX, 0));
        // Puts the fallback's baseline on the requested face's: with ascents of 20 and 18 the
        // picture starts 2 pixels lower.
        glyph.top = face->metrics.ascent - static_cast<float>(TTF_FontAscent(drawing->font));
        atlas_.Add(surface, glyph.region);
        SDL_FreeSurface(surface);
      }
    }
  } else if (character > U' ') {
    // No face at all: a box keeps the text's shape visible.
    const int32_t size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    glyph.advance = static_cast<float>(size) * 0.6f;
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, size / 2), std::max(1, size * 7 / 10), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (box != nullptr) {
      SDL_FillRect(box, nullptr, 0xFFFFFFFFu);
      // Stands the box on the baseline: at size 20 it is 14 high and the ascent is 16, so it
      // starts at 2.
      glyph.top = face->metrics.ascent - static_cast<float>(box->h);
      atlas_.Add(box, glyph.region);
      SDL_FreeSurface(box);
    }
  } else {
    glyph.advance = static_cast<float>(pixelSize) * 0.3f;
  }
  // Stored under the requested face even when the fallback drew it or no picture was made, so the
  // next lookup ends at the find above.
  return face->glyphs.emplace(character, glyph).first->second;
}

}  // namespace runtime
