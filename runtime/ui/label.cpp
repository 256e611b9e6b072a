// Label layout caching and drawing.
#include "runtime/ui/label.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/type_builder.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas_painter.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

void Label::Describe(TypeBuilder<Label>& type) {
  type.Base<Graphic>()
      .Field("_text", &Label::_text)
      .Field("_font", &Label::_font)
      .Field("_fontSize", &Label::_fontSize)
      .Field("_alignment", &Label::_alignment)
      .Field("_wrap", &Label::_wrap)
      .Field("_richText", &Label::_richText)
      .Field("_bold", &Label::_bold)
      .Field("_lineSpacing", &Label::_lineSpacing)
      .Property("Text", &Label::Text)
      .Operation("SetText", &Label::SetText)
      .Operation("SetFontSize", &Label::SetFontSize);
}
FAIRWAY_REGISTER_COMPONENT(Label);

void Label::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Changed();
}

void Label::SetFontSize(float size) {
  _fontSize = std::clamp(std::isfinite(size) ? size : 32.0f, RichText::kMinSize, RichText::kMaxSize);
  Changed();
}

void Label::SetFontPath(std::string path) {
  // The loaders log a missing file and hand out a stand-in.
  _font.asset = LoadAsset<Font>(path).value_or(nullptr);
  _font.path = std::move(path);
  Changed();
}

const Font* Label::GetFont() const {
  if (_font) return _font.Get();
  return Font::Default().get();
}

TextLayout::Settings Label::MakeSettings(float pixelScale, float width, bool wrap) const {
  TextLayout::Settings settings;
  settings.font = GetFont();
  settings.style.size = std::clamp(_fontSize, RichText::kMinSize, RichText::kMaxSize);
  settings.style.bold = _bold;
  settings.style.color = Color::White();
  settings.richText = _richText;
  settings.wrapWidth = wrap ? width : 0;
  settings.boxWidth = width;
  const int32_t column = static_cast<int32_t>(_alignment) % 3;
  settings.alignX = column == 0 ? 0.0f : column == 1 ? 0.5f : 1.0f;
  settings.lineSpacing = _lineSpacing;
  settings.pixelScale = pixelScale;
  return settings;
}

void Label::Relayout(float pixelScale, float width) {
  RenderSystem* system = RenderSystem::Current();
  if (system == nullptr) return;
  const uint32_t generation = system->GetAtlas().Generation();
  if (!dirty_ && laidScale_ == pixelScale && laidWidth_ == width && laidGeneration_ == generation) return;
  TextLayout::Build(system->Glyphs(), _text, MakeSettings(pixelScale, width, _wrap), layout_);
  dirty_ = false;
  laidScale_ = pixelScale;
  laidWidth_ = width;
  laidGeneration_ = system->GetAtlas().Generation();
}

Vec2 Label::PreferredSize() const {
  RenderSystem* system = RenderSystem::Current();
  if (system == nullptr) return {0, 0};
  const RectTransform* own = GetRectTransform();
  const float width = own != nullptr ? own->Size().x : 0;
  if (preferredVersion_ == version_ && preferredWidth_ == width) return preferred_;
  TextLayout::Result unwrapped;
  TextLayout::Build(system->Glyphs(), _text, MakeSettings(1, 0, false), unwrapped);
  Vec2 size = unwrapped.size;
  const RectTransform* rect = GetRectTransform();
  if (_wrap && rect != nullptr && rect->Size().x > 0 && rect->Size().x < size.x) {
    TextLayout::Result wrapped;
    TextLayout::Build(system->Glyphs(), _text, MakeSettings(1, rect->Size().x, true), wrapped);
    size.y = wrapped.size.y;
  }
  preferred_ = size;
  preferredWidth_ = width;
  preferredVersion_ = version_;
  return size;
}

void Label::Paint(CanvasPainter& painter) {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr || _text.empty() || DrawColor().a <= 0) return;
  const Rect local = rect->LocalRect();
  Relayout(painter.PixelScale(), local.width);
  const int32_t row = static_cast<int32_t>(_alignment) / 3;
  const float alignY = row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f;
  const float top = local.y + local.height - (local.height - layout_.size.y) * alignY;
  for (const auto& glyph : layout_.glyphs) {
    const Color base = DrawColor();
    Color color = base;
    if (glyph.colored) {
      color = glyph.color;
      color.a *= base.a;
    }
    painter.Quad(glyph.region, {local.x + glyph.min.x, top - glyph.max.y}, {local.x + glyph.max.x, top - glyph.min.y},
                 color);
  }
}

}  // namespace runtime
