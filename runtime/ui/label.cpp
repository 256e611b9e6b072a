// Label layout caching and drawing.
#include "runtime/ui/label.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/type_builder.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas_painter.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/string_table.h"

namespace runtime {

// Turns a label's text into glyph quads and keeps the built layout until something it depends on
// changes. Paint and LayOut both go through Relayout, which refills layout_ when dirty_ is set or
// the scale, box, atlas generation or language differs from the last build. PreferredSize keeps a
// separate cache, measured at pixel scale 1 and the full fontSize_, so shrinking to fit doesn't
// affect it. MakeSettings supplies both paths.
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
      .Field("translate", &Label::translate_)
      .Field("minFontSize", &Label::minFontSize_)
      .Min(0)
      .Property("Text", &Label::Text)
      .Operation("SetText", &Label::SetText)
      .Operation("SetFontSize", &Label::SetFontSize);
}
FAIRWAY_REGISTER_COMPONENT(Label);

void Label::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}

void Label::SetFontSize(float size) {
  // The finite check comes first because clamp would pass a NaN straight through; an infinite size
  // also becomes 32, not the maximum.
  fontSize_ = std::clamp(std::isfinite(size) ? size : 32.0f, RichText::kMinSize, RichText::kMaxSize);
  Changed();
}

void Label::SetFontPath(std::string path) {
  // The loaders log a missing file and hand out a stand-in.
  font_.asset = LoadAsset<Font>(path).value_or(nullptr);
  // Moved only after the load above has read the path.
  font_.path = std::move(path);
  Changed();
}

const Font* Label::GetFont() const {
  if (font_) return font_.Get();
  return Font::Default().get();
}

// Looked up on each call instead of stored, which is why both caches also compare the StringTable
// generation.
std::string_view Label::ShownText() const { return translate_ ? StringTable::Translate(text_) : text_; }

TextLayout::Settings Label::MakeSettings(float pixelScale, float width, bool wrap, float size) const {
  TextLayout::Settings settings;
  settings.font = GetFont();
  settings.style.size = std::clamp(size, RichText::kMinSize, RichText::kMaxSize);
  settings.style.bold = bold_;
  settings.style.color = Color::White();
  settings.richText = richText_;
  settings.wrapWidth = wrap ? width : 0;
  settings.boxWidth = width;
  // Alignment values run three to a row: the remainder is the column here, the quotient is the row
  // in Paint. Value 5 gives column 2 (alignX 1) and row 1 (alignY 0.5).
  const int32_t column = static_cast<int32_t>(alignment_) % 3;
  settings.alignX = column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f;
  settings.lineSpacing = lineSpacing_;
  settings.pixelScale = pixelScale;
  return settings;
}

void Label::Relayout(float pixelScale, float width, float height) {
  RenderSystem* system = RenderSystem::Current();
  if (system == nullptr) return;
  const uint32_t generation = system->GetAtlas().Generation();
  const uint32_t language = StringTable::Generation();
  if (!dirty_ && laidScale_ == pixelScale && laidWidth_ == width && laidHeight_ == height &&
      laidGeneration_ == generation && laidLanguage_ == language) {
    return;
  }
  const std::string_view shown = ShownText();
  shownSize_ = fontSize_;
  TextLayout::Build(system->Glyphs(), shown, MakeSettings(pixelScale, width, wrap_, shownSize_), layout_);
  // Shrinks a point at a time: only labels that ask for it, and only when the text changed. The last line may
  // reach a quarter of its height past the box: that part of a line is the font's leading, not letters.
  constexpr float kSlack = 0.5f;
  const auto overflows = [&] {
    const float leading = layout_.lineCount > 0 ? 0.25f * layout_.size.y / static_cast<float>(layout_.lineCount) : 0;
    return layout_.splitWord || layout_.size.x > width + kSlack || layout_.size.y > height + leading + kSlack;
  };
  // Each relayout starts again from fontSize_, and a minimum of 0 turns shrinking off. From 20.5
  // with a minimum of 18 it tries 19.5 and 18.5, then stops even if the text still overflows.
  while (minFontSize_ > 0 && shownSize_ - 1 >= minFontSize_ && overflows()) {
    shownSize_ -= 1;
    TextLayout::Build(system->Glyphs(), shown, MakeSettings(pixelScale, width, wrap_, shownSize_), layout_);
  }
  dirty_ = false;
  laidScale_ = pixelScale;
  laidWidth_ = width;
  laidHeight_ = height;
  laidLanguage_ = language;
  // Read again after building: if the build itself advanced the generation, the earlier value
  // would force another layout on the next call.
  laidGeneration_ = system->GetAtlas().Generation();
}

Vec2 Label::PreferredSize() const {
  RenderSystem* system = RenderSystem::Current();
  if (system == nullptr) return {0, 0};
  const RectTransform* own = GetRectTransform();
  const float width = own != nullptr ? own->Size().x : 0;
  const uint32_t language = StringTable::Generation();
  if (preferredVersion_ == version_ && preferredWidth_ == width && preferredLanguage_ == language) return preferred_;
  const std::string_view shown = ShownText();
  // Only the sizes are kept: the glyph lists are scratch, reused so a changing text allocates nothing.
  thread_local TextLayout::Result unwrapped;
  thread_local TextLayout::Result wrapped;
  TextLayout::Build(system->Glyphs(), shown, MakeSettings(1, 0, false, fontSize_), unwrapped);
  Vec2 size = unwrapped.size;
  const RectTransform* rect = GetRectTransform();
  if (wrap_ && rect != nullptr && rect->Size().x > 0 && rect->Size().x < size.x) {
    TextLayout::Build(system->Glyphs(), shown, MakeSettings(1, rect->Size().x, true, fontSize_), wrapped);
    // Only the height comes from the wrapped layout; the width stays that of the unwrapped text.
    size.y = wrapped.size.y;
  }
  preferred_ = size;
  preferredWidth_ = width;
  preferredVersion_ = version_;
  preferredLanguage_ = language;
  return size;
}

// The reference is to the shared layout_, so a later relayout overwrites what the caller sees.
// Without a rectangle the last layout is returned as it stands.
const TextLayout::Result& Label::LayOut(float pixelScale) {
  if (const RectTransform* rect = GetRectTransform()) {
    const Rect local = rect->LocalRect();
    Relayout(pixelScale, local.width, local.height);
  }
  return layout_;
}

void Label::Paint(CanvasPainter& painter) {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr || text_.empty() || DrawColor().a <= 0) return;
  const Rect local = rect->LocalRect();
  Relayout(painter.PixelScale(), local.width, local.height);
  const int32_t row = static_cast<int32_t>(alignment_) / 3;
  const float alignY = row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f;
  // The text's top edge, with y pointing up. A box from -50 to 50 with centred text 40 high gives
  // 50 - 60 * 0.5 = 20, so the text spans 20 to -20.
  const float top = local.y + local.height - (local.height - layout_.size.y) * alignY;
  for (const auto& glyph : layout_.glyphs) {
    const Color base = DrawColor();
    Color color = base;
    // A glyph with its own colour ignores the label's colour and tint but still takes their alpha,
    // so it fades with the label.
    if (glyph.colored) {
      color = glyph.color;
      color.a *= base.a;
    }
    // Glyph y runs down from the top, so max.y gives the lower edge.
    painter.Quad(glyph.region, {local.x + glyph.min.x, top - glyph.max.y}, {local.x + glyph.max.x, top - glyph.min.y},
                 color);
  }
}

}  // namespace runtime
