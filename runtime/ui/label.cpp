// Label layout caching and drawing.
#include "runtime/ui/label.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/type_builder.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas_painter.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

// Lays a text out as glyphs and draws them as tinted quads. The setters mark two separate caches
// stale: the painted layout, also keyed on pixel scale, width and atlas generation, and the
// measured size, keyed on a version counter and the rectangle's width. Painting rebuilds the first
// on demand, while measuring works in scratch results and leaves the painted glyphs alone.
void Label::Describe(TypeBuilder<Label>& type) {
  type.Base<Graphic>()
      .Field("text", &Label::text_)
      .Field("font", &Label::font_)
      .Field("fontSize", &Label::fontSize_)
      .Min(1)
      .Field("alignment", &Label::alignment_)
      .Field("wrap", &Label::wrap_)
      .Field("richText", &Label::richText_)
      .Field("bold", &Label::bold_)
      .Field("lineSpacing", &Label::lineSpacing_)
      .Property("Text", &Label::Text)
      .Operation("SetText", &Label::SetText)
      .Operation("SetFontSize", &Label::SetFontSize);
}
FAIRWAY_REGISTER_COMPONENT(Label);

void Label::SetText(std::string text) {
  // Setting the same text again keeps both caches, so it costs no new layout.
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Label::SetFontSize(float size) {
  // NaN and infinity become 32 first, since std::clamp cannot bring a NaN into range.
  fontSize_ = std::clamp(std::isfinite(size) ? size : 32.0f, RichText::kMinSize, RichText::kMaxSize);
  Changed();
}

void Label::SetFontPath(std::string path) {
  // The loaders log a missing file and hand out a stand-in.
  font_.asset = LoadAsset<Font>(path).value_or(nullptr);
  font_.path = std::move(path);
  Changed();
}

const Font* Label::GetFont() const {
  if (font_) return font_.Get();
  return Font::Default().get();
}

TextLayout::Settings Label::MakeSettings(float pixelScale, float width, bool wrap) const {
  TextLayout::Settings settings;
  settings.font = GetFont();
  settings.style.size = std::clamp(fontSize_, RichText::kMinSize, RichText::kMaxSize);
  settings.style.bold = bold_;
  // White, because Paint applies the draw colour: a new tint needs no new layout.
  settings.style.color = Color::White();
  settings.richText = richText_;
  settings.wrapWidth = wrap ? width : 0;
  settings.boxWidth = width;
  // Alignments count row by row, three columns each: MiddleRight is 5, so 5 % 3 = 2 aligns right,
  // and Paint's 5 / 3 = 1 centres vertically.
  const int32_t column = static_cast<int32_t>(alignment_) % 3;
  settings.alignX = column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f;
  settings.lineSpacing = lineSpacing_;
  settings.pixelScale = pixelScale;
  return settings;
}

void Label::Relayout(float pixelScale, float width) {
  RenderSystem* system = RenderSystem::Current();
  if (system == nullptr) return;
  const uint32_t generation = system->GetAtlas().Generation();
  if (!dirty_ && laidScale_ == pixelScale && laidWidth_ == width && laidGeneration_ == generation) return;
  TextLayout::Build(system->Glyphs(), text_, MakeSettings(pixelScale, width, wrap_), layout_);
  dirty_ = false;
  laidScale_ = pixelScale;
  laidWidth_ = width;
  // Read again after the build: if the build itself advanced the generation, the earlier value
  // would force another layout at the next paint.
  laidGeneration_ = system->GetAtlas().Generation();
}

Vec2 Label::PreferredSize() const {
  RenderSystem* system = RenderSystem::Current();
  if (system == nullptr) return {0, 0};
  const RectTransform* own = GetRectTransform();
  const float width = own != nullptr ? own->Size().x : 0;
  if (preferredVersion_ == version_ && preferredWidth_ == width) return preferred_;
  // Only the sizes are kept: the glyph lists are scratch, reused so a changing text allocates nothing.
  thread_local TextLayout::Result unwrapped;
  thread_local TextLayout::Result wrapped;
  TextLayout::Build(system->Glyphs(), text_, MakeSettings(1, 0, false), unwrapped);
  Vec2 size = unwrapped.size;
  const RectTransform* rect = GetRectTransform();
  // Wrapping changes the height alone. A text 300 by 40 unwrapped that wraps to a height of 120 in
  // a 150 wide rectangle reports 300 by 120.
  if (wrap_ && rect != nullptr && rect->Size().x > 0 && rect->Size().x < size.x) {
    TextLayout::Build(system->Glyphs(), text_, MakeSettings(1, rect->Size().x, true), wrapped);
    size.y = wrapped.size.y;
  }
  preferred_ = size;
  preferredWidth_ = width;
  preferredVersion_ = version_;
  return size;
}

void Label::Paint(CanvasPainter& painter) {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr || text_.empty() || DrawColor().a <= 0) return;
  const Rect local = rect->LocalRect();
  Relayout(painter.PixelScale(), local.width);
  const int32_t row = static_cast<int32_t>(alignment_) / 3;
  const float alignY = row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f;
  // Glyph y runs down from the block's top while the rectangle's runs up. With local.y -50, height
  // 100 and a 40 high text centred, top is -50 + 100 - 60 * 0.5 = 20.
  const float top = local.y + local.height - (local.height - layout_.size.y) * alignY;
  for (const auto& glyph : layout_.glyphs) {
    const Color base = DrawColor();
    Color color = base;
    // A colour from the text replaces the label's own, but still fades with its alpha.
    if (glyph.colored) {
      color = glyph.color;
      color.a *= base.a;
    }
    painter.Quad(glyph.region, {local.x + glyph.min.x, top - glyph.max.y}, {local.x + glyph.max.x, top - glyph.min.y},
                 color);
  }
}

}  // namespace runtime
