// Line breaking and glyph placement.
#include "runtime/render/text_layout.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

// Turns a string into positioned glyph rectangles and the size of the whole block. Build makes
// three passes over its work lists: it decodes the styled pieces into items, breaks the items into
// lines while measuring advances and kerning, then places each line once its width and tallest
// ascent are known. All measuring is in pixels, and values are divided by the pixel scale only as
// they are written to the result. DecodeUtf8 feeds the first pass.
struct Item {
  char32_t character;
  int32_t style;  // index into the run styles
  float x;        // pen position in pixels from the line start
  float advance;
};

// A range of indices into the items, `end` excluded. The line feed or space at which a line was
// broken belongs to no line.
struct Line {
  size_t begin;
  size_t end;
  float width = 0;
};

}  // namespace

// `at` must be below text.size() on entry and moves forward by at least one, so a loop over the
// text ends. The bytes E2 82 AC build up 0x02, 0x82, then 0x20AC, and move it by 3.
char32_t TextLayout::DecodeUtf8(std::string_view text, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  int extra = 0;
  char32_t value = 0;
  if (first < 0x80) {
    ++at;
    return first;
  } else if ((first & 0xE0) == 0xC0) {
    extra = 1;
    value = first & 0x1F;
  } else if ((first & 0xF0) == 0xE0) {
    extra = 2;
    value = first & 0x0F;
  } else if ((first & 0xF8) == 0xF0) {
    extra = 3;
    value = first & 0x07;
  } else {
    ++at;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    if (at + i >= text.size() || (byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return 0xFFFD;
    }
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  at += extra + 1;
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  return value;
}

void TextLayout::Build(GlyphCache& cache, std::string_view text, const Settings& settings, Result& out) {
  out.glyphs.clear();
  out.size = {};
  out.lineCount = 0;
  out.splitWord = false;
  // The floor keeps the divisions by `scale` below defined when the setting is zero or negative.
  const float scale = settings.pixelScale > 1e-4f ? settings.pixelScale : 1e-4f;

  // Work lists kept per thread: a label is laid out again each time its text changes (a counter counting up),
  // and once they have grown that allocates nothing.
  thread_local std::vector<RichText::Style> styles;
  thread_local std::vector<int32_t> pixelSizes;
  thread_local std::vector<Item> items;
  thread_local std::vector<Line> lines;
  styles.clear();
  pixelSizes.clear();
  items.clear();
  lines.clear();
  const auto addPiece = [&](std::string_view piece, const RichText::Style& style) {
    // Neighbouring pieces of one style share an entry, as the joined runs of RichText::Parse would.
    if (styles.empty() || !(styles.back() == style)) {
      styles.push_back(style);
      // Grows in step with `styles`, so one index serves both. Size 32 at scale 1.5 asks for a
      // 48-pixel face.
      pixelSizes.push_back(std::clamp(static_cast<int32_t>(std::lround(style.size * scale)), GlyphCache::kMinPixelSize,
                                      GlyphCache::kMaxPixelSize));
    }
    const int32_t styleIndex = static_cast<int32_t>(styles.size()) - 1;
    for (size_t at = 0; at < piece.size();) {
      const char32_t character = DecodeUtf8(piece, at);
      // Dropping carriage returns makes a CR LF pair a single line break.
      if (character == U'\r') continue;
      items.push_back({character, styleIndex, 0, 0});
    }
  };
  if (settings.richText) {
    RichText::ForEachPiece(text, settings.style, addPiece);
  } else {
    addPiece(text, settings.style);
  }

  // Break into lines, measuring in pixels.
  const float wrap = settings.wrapWidth > 0 ? settings.wrapWidth * scale : 0;
  Line line{0, 0, 0};
  float pen = 0;
  size_t lastSpace = SIZE_MAX;
  char32_t previous = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (item.character == U'\n') {
      line.end = i;
      lines.push_back(line);
      line = {i + 1, i + 1, 0};
      pen = 0;
      lastSpace = SIZE_MAX;
      previous = 0;
      continue;
    }
    const int32_t size = pixelSizes[item.style];
    const bool bold = styles[item.style].bold;
    const auto& glyph = cache.Get(settings.font, size, bold, item.character);
    if (previous != 0) pen += cache.Kerning(settings.font, size, bold, previous, item.character);
    item.x = pen;
    item.advance = glyph.advance;
    // Spaces may overhang the edge without a break, and the first character of a line stays on it
    // however narrow the box is.
    if (wrap > 0 && item.character != U' ' && pen + glyph.advance > wrap && i > line.begin) {
      if (lastSpace != SIZE_MAX && lastSpace >= line.begin) {
        line.end = lastSpace;
        lines.push_back(line);
        // What follows the space moves to the start of the new line. With advances of 10, no
        // kerning and a wrap of 40, "ab cd" overflows at d (x 40): the shift is c's x, 30, so c
        // lands at 0, d at 10, and the pen goes on from there.
        const float shift = lastSpace + 1 < items.size() ? items[lastSpace + 1].x : pen;
        line = {lastSpace + 1, lastSpace + 1, 0};
        for (size_t j = lastSpace + 1; j <= i; ++j) items[j].x -= shift;
        pen -= shift;
        item.x = pen;
      } else {
        out.splitWord = true;
        line.end = i;
        lines.push_back(line);
        line = {i, i, 0};
        pen = 0;
        item.x = 0;
      }
      lastSpace = SIZE_MAX;
    }
    if (item.character == U' ') lastSpace = i;
    pen += glyph.advance;
    previous = item.character;
  }
  line.end = items.size();
  // Pushed even when empty, so `lines.back()` exists below, an empty text counts one line and
  // "a\n" counts two.
  lines.push_back(line);

  // Place lines: each as tall as its tallest face, on a shared baseline.
  float top = 0;
  float widest = 0;
  for (Line& each : lines) {
    float ascent = 0;
    float lineSkip = 0;
    float width = 0;
    for (size_t i = each.begin; i < each.end; ++i) {
      if (items[i].character == U' ' && i + 1 == each.end) continue;  // a trailing space takes no room
      width = std::max(width, items[i].x + items[i].advance);
    }
    if (each.begin == each.end) {
      const auto metrics =
          cache.FaceMetrics(settings.font, pixelSizes.empty() ? 1 : pixelSizes.back(), settings.style.bold);
      ascent = metrics.ascent;
      lineSkip = metrics.lineSkip;
      // Happens only for rich text without a drawn piece, such as "<b></b>"; the base style then
      // gives the line its height. With rich text off, addPiece records a style even for empty
      // text.
      if (pixelSizes.empty()) {
        const auto base = cache.FaceMetrics(
            settings.font, static_cast<int32_t>(std::lround(settings.style.size * scale)), settings.style.bold);
        ascent = base.ascent;
        lineSkip = base.lineSkip;
      }
    }
    for (size_t i = each.begin; i < each.end; ++i) {
      const auto metrics = cache.FaceMetrics(settings.font, pixelSizes[items[i].style], styles[items[i].style].bold);
      ascent = std::max(ascent, metrics.ascent);
      lineSkip = std::max(lineSkip, metrics.lineSkip);
    }
    each.width = width;
    widest = std::max(widest, width);
    // A box of 100 units at scale 2, a 120-pixel line and alignX 0.5 give 40. With boxWidth 0 the
    // same line gets -60, so lines centre on x = 0.
    const float offsetX = (settings.boxWidth * scale - width) * settings.alignX;
    for (size_t i = each.begin; i < each.end; ++i) {
      const Item& item = items[i];
      const int32_t size = pixelSizes[item.style];
      const bool bold = styles[item.style].bold;
      const auto& glyph = cache.Get(settings.font, size, bold, item.character);
      if (!glyph.region.Valid()) continue;
      const auto metrics = cache.FaceMetrics(settings.font, size, bold);
      const float x = offsetX + item.x + glyph.left;
      // A face with ascent 20 beside one with 40 starts 20 pixels lower, which lines up their
      // baselines.
      const float y = top + (ascent - metrics.ascent) + glyph.top;
      out.glyphs.push_back({glyph.region, Vec2{x / scale, y / scale},
                            Vec2{(x + static_cast<float>(glyph.region.width)) / scale,
                                 (y + static_cast<float>(glyph.region.height)) / scale},
                            styles[item.style].color, styles[item.style].colored});
    }
    // Spacing applies between lines but not after the last: three 40-pixel lines at 1.5 give 60 +
    // 60 + 40 = 160.
    top += lineSkip * (&each == &lines.back() ? 1.0f : settings.lineSpacing);
  }
  out.size = {widest / scale, top / scale};
  out.lineCount = static_cast<int32_t>(lines.size());
}

}  // namespace runtime
