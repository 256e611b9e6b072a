// Places the glyphs of (rich) text in lines: wrapping at spaces, alignment, mixed sizes and colours.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/core/math_types.h"
#include "runtime/render/atlas.h"
#include "runtime/render/glyph_cache.h"
#include "runtime/render/rich_text.h"

namespace runtime {

class TextLayout {
 public:
  struct Settings {
    const Font* font = nullptr;
    RichText::Style style;
    bool richText = true;
    // Wrapping width in text units; 0 or less: lines break only at line feeds.
    float wrapWidth = 0;
    // Where lines sit across the box: 0 left, 0.5 centre, 1 right, inside `boxWidth`.
    float alignX = 0;
    float boxWidth = 0;
    float lineSpacing = 1;
    // Pixels per text unit: glyphs are drawn at size times this, so text stays sharp under the canvas scale.
    float pixelScale = 1;
  };
  struct Placed {
    AtlasRegion region;
    Vec2 min;  // text units, from the block's top-left, y down
    Vec2 max;
    Color color;
    bool colored;  // from a colour tag; otherwise drawn in the label's colour
  };
  struct Result {
    std::vector<Placed> glyphs;
    Vec2 size;  // widest line and total height, text units
    int32_t lineCount = 0;
    // A word longer than the wrapping width was broken inside: the box is too narrow for the text.
    bool splitWord = false;
  };

  static void Build(GlyphCache& cache, std::string_view text, const Settings& settings, Result& out);
  // Next code point of UTF-8 text; malformed bytes read as U+FFFD, one byte at a time.
  static char32_t DecodeUtf8(std::string_view text, size_t& at);
};

}  // namespace runtime
