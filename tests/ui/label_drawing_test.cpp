// Labels on an overlay canvas: glyphs land in the rectangle, in the label's colour or the tag's.
#include <gtest/gtest.h>

#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"
#include "tests/render/render_fixture.h"

namespace runtime::testing {
namespace {

struct Count {
  int32_t red = 0;
  int32_t green = 0;
  int32_t lit = 0;
};

Count CountPixels(RenderFixture& fixture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  Count count;
  for (int32_t y = y0; y < y1; ++y) {
    for (int32_t x = x0; x < x1; ++x) {
      const uint32_t pixel = fixture.PixelAt(x, y);
      if ((pixel & 0xFFFFFF) != 0) ++count.lit;
      if (RenderFixture::Red(pixel) > 200 && RenderFixture::Green(pixel) < 60) ++count.red;
      if (RenderFixture::Green(pixel) > 200 && RenderFixture::Red(pixel) < 60) ++count.green;
    }
  }
  return count;
}

TEST(LabelDrawing, LabelDrawing_RichTextColoursOnlyTheTaggedWords) {
  RenderFixture fixture;
  Engine& engine = fixture.GetEngine();
  GameObject* root = engine.CreateObject("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  GameObject* text = engine.CreateObject("Text", root);
  auto* rect = text->AddComponent<RectTransform>();
  rect->SetSizeDelta({500, 100});
  auto* label = text->AddComponent<Label>();
  label->SetFontSize(48);
  label->SetColor({1, 0, 0, 1});
  label->SetAlignment(Label::Alignment::MiddleLeft);
  label->SetText("RED <#00FF00FF>GREEN</color>");
  engine.Frame(20000);

  // The rectangle spans x 20..520 and y 430..530 (top-left origin); red words on the left, green on the right.
  const Count left = CountPixels(fixture, 20, 430, 130, 530);
  const Count right = CountPixels(fixture, 160, 430, 400, 530);
  EXPECT_GT(left.red, 50);
  EXPECT_EQ(left.green, 0);
  EXPECT_GT(right.green, 50);
  EXPECT_EQ(right.red, 0);
  const Count outside = CountPixels(fixture, 0, 0, 540, 400);
  EXPECT_EQ(outside.lit, 0);
}

}  // namespace
}  // namespace runtime::testing
