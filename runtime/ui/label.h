// A UI text: font, size, colour, alignment in its rectangle, wrapping and rich-text tags.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/asset_ref.h"
#include "runtime/core/enum_names.h"
#include "runtime/render/font.h"
#include "runtime/render/text_layout.h"
#include "runtime/ui/graphic.h"

namespace runtime {

class Label : public Graphic {
 public:
  FAIRWAY_ENUM(Alignment, UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight);

  static void Describe(TypeBuilder<Label>& type);

  // The text as set (the game's English); `ShownText` is what the player reads, in the chosen language.
  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  std::string_view ShownText() const;
  // Off for texts that are not the game's own words (log lines, numbers, names the player typed).
  bool Translates() const { return translate_; }
  void SetTranslates(bool translate) {
    translate_ = translate;
    Changed();
  }
  // The size the text is drawn at: the font size, or less down to `minFontSize` where the text would not fit
  // its rectangle (a translation longer than the English).
  float ShownFontSize() const { return shownSize_; }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size);
  const Font* GetFont() const;
  void SetFontPath(std::string path);
  Alignment GetAlignment() const { return alignment_; }
  void SetAlignment(Alignment alignment) {
    alignment_ = alignment;
    Changed();
  }
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) {
    wrap_ = wrap;
    Changed();
  }
  bool RichTextEnabled() const { return richText_; }
  void SetRichText(bool rich) {
    richText_ = rich;
    Changed();
  }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) {
    bold_ = bold;
    Changed();
  }
  float LineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    Changed();
  }

  // The size the text needs unwrapped (width) and wrapped to the rectangle's width (height), canvas units.
  Vec2 PreferredSize() const override;
  // The laid-out glyphs as last painted or measured (canvas units from the text block's top-left).
  const TextLayout::Result& Layout() const { return layout_; }

  // Lays the shown text out in the rectangle as painting at that pixel scale would, without drawing.
  const TextLayout::Result& LayOut(float pixelScale);

  void Paint(CanvasPainter& painter) override;

 private:
  void Changed() {
    dirty_ = true;
    ++version_;
  }
  TextLayout::Settings MakeSettings(float pixelScale, float width, bool wrap, float size) const;
  void Relayout(float pixelScale, float width, float height);

  std::string text_;
  AssetRef<Font> font_;
  float fontSize_ = 32;
  Alignment alignment_ = Alignment::UpperLeft;
  bool wrap_ = true;
  bool richText_ = true;
  bool bold_ = false;
  float lineSpacing_ = 1;
  bool translate_ = true;
  float minFontSize_ = 0;

  TextLayout::Result layout_;
  float shownSize_ = 32;
  bool dirty_ = true;
  // Fitters ask every frame; the answer only changes with the text, its style or the wrapping width.
  mutable Vec2 preferred_;
  mutable float preferredWidth_ = -1;
  mutable uint32_t preferredVersion_ = 0;
  uint32_t version_ = 1;
  float laidScale_ = 0;
  float laidWidth_ = -1;
  float laidHeight_ = -1;
  uint32_t laidLanguage_ = 0;
  mutable uint32_t preferredLanguage_ = 0;
  uint32_t laidGeneration_ = 0;
};

}  // namespace runtime
