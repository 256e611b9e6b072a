// Glyphs of each face and pixel size, drawn once in white into the atlas and tinted per vertex.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/render/atlas.h"
#include "runtime/render/font.h"

typedef struct _TTF_Font TTF_Font;

namespace runtime {

class GlyphCache {
 public:
  struct Glyph {
    AtlasRegion region;  // empty for blanks
    float left = 0;      // from the pen to the picture's left edge, pixels
    float top = 0;       // from the line's top to the picture's top edge, pixels
    float advance = 0;
  };
  struct Metrics {
    float ascent = 0;
    float lineSkip = 0;
  };

  explicit GlyphCache(Atlas& atlas);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Font may be null (no font installed): glyphs are then boxes of the size's proportions.
  const Glyph& Get(const Font* font, int32_t pixelSize, bool bold, char32_t character);
  Metrics FaceMetrics(const Font* font, int32_t pixelSize, bool bold);
  float Kerning(const Font* font, int32_t pixelSize, bool bold, char32_t left, char32_t right);

  static constexpr int32_t kMinPixelSize = 2;
  static constexpr int32_t kMaxPixelSize = 512;

 private:
  struct Face {
    TTF_Font* font = nullptr;
    Metrics metrics;
    std::unordered_map<char32_t, Glyph> glyphs;
  };
  Face& FaceFor(const Font* font, int32_t pixelSize, bool bold);
  Face& FallbackFace(int32_t pixelSize, bool bold);
  void CheckGeneration();

  Atlas& atlas_;
  uint32_t atlasGeneration_;
  std::unordered_map<uint64_t, std::unique_ptr<Face>> faces_;
  bool ttfStarted_ = false;
};

}  // namespace runtime
