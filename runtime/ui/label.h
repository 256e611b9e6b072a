// A UI text: font, size, colour, alignment in its rectangle, wrapping and rich-text tags.
#pragma once

#include <string>

#include "runtime/core/asset_ref.h"
#include "runtime/core/enum_names.h"
#include "runtime/render/font.h"
#include "runtime/render/text_layout.h"
#include "runtime/ui/graphic.h"

namespace runtime {

class Label : public Graphic {
 public:
  FAIRWAY_ENUM(Alignment,
    UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight);

  static void Describe(TypeBuilder<Label>& type);

  const std::string& Text() const { return _text; }
  void SetText(std::string text);
  float FontSize() const { return _fontSize; }
  void SetFontSize(float size);
  const Font* GetFont() const;
  void SetFontPath(std::string path);
  Alignment GetAlignment() const { return _alignment; }
  void SetAlignment(Alignment alignment) {
    _alignment = alignment;
    Changed();
  }
  bool Wrap() const { return _wrap; }
  void SetWrap(bool wrap) {
    _wrap = wrap;
    Changed();
  }
  bool RichTextEnabled() const { return _richText; }
  void SetRichText(bool rich) {
    _richText = rich;
    Changed();
  }
  bool Bold() const { return _bold; }
  void SetBold(bool bold) {
    _bold = bold;
    Changed();
  }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    Changed();
  }

  // The size the text needs unwrapped (width) and wrapped to the rectangle's width (height), canvas units.
  Vec2 PreferredSize() const override;
  // The laid-out glyphs as last painted or measured (canvas units from the text block's top-left).
  const TextLayout::Result& Layout() const { return layout_; }

  void Paint(CanvasPainter& painter) override;

 private:
  void Changed() {
    dirty_ = true;
    ++version_;
  }
  TextLayout::Settings MakeSettings(float pixelScale, float width, bool wrap) const;
  void Relayout(float pixelScale, float width);

  std::string _text;
  AssetRef<Font> _font;
  float _fontSize = 32;
  Alignment _alignment = Alignment::UpperLeft;
  bool _wrap = true;
  bool _richText = true;
  bool _bold = false;
  float _lineSpacing = 1;

  TextLayout::Result layout_;
  bool dirty_ = true;
  // Fitters ask every frame; the answer only changes with the text, its style or the wrapping width.
  mutable Vec2 preferred_;
  mutable float preferredWidth_ = -1;
  mutable uint32_t preferredVersion_ = 0;
  uint32_t version_ = 1;
  float laidScale_ = 0;
  float laidWidth_ = -1;
  uint32_t laidGeneration_ = 0;
};

}  // namespace runtime
