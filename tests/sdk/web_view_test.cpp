// The web view: layout lands where the page says, links open only when they are http or https.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/base64.h"
#include "runtime/sdk/web_view.h"

namespace runtime::testing {
namespace {

// Steps rows by pitch in bytes and x by 32-bit pixels, so the surface must have four bytes a
// pixel. The channel order is taken from its format.
SDL_Color PixelAt(SDL_Surface* surface, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
  const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
  SDL_Color color{};
  SDL_GetRGBA(pixel, surface->format, &color.r, &color.g, &color.b, &color.a);
  return color;
}

// A small red PNG as a data: address, made here so the page needs no file.
std::string RedPngAddress() {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 255, 0, 0, 255));
  std::vector<uint8_t> bytes(4096);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  IMG_SavePNG_RW(image, out, 0);
  // Cuts the buffer to what was written, which has to be read from the stream before it is closed.
  bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(image);
  return "data:image/png;base64," + Base64::Encode(bytes);
}

// Starts every test with the same page loaded and shown, in a frame whose corner is at (10, 20) on
// the screen.
class WebViewTest : public ::testing::Test {
 protected:
  WebViewTest()
      : view_(nullptr, [this](const std::string& url) {
          // Notes the address instead of opening a browser, and reports success. It uses opened_,
          // which is built after view_, so it must not run while view_ is being constructed.
          opened_.push_back(url);
          return true;
        }) {
    view_.SetFrame(PixelRect{10, 20, 320, 240}, 1.0f);
    view_.GetSwitches().openLinksExternally = true;
    // Everything is placed absolutely, so the points the tests probe do not shift with the font's
    // measurements.
    view_.LoadHtml(
        "<html><body style=\"margin:0\">"
        "<div style=\"position:absolute;left:40px;top:30px;width:60px;height:20px;background-color:#00ff00\"></div>"
        "<h1 style=\"margin:0;position:absolute;left:0;top:60px;font-size:20px\">House banner</h1>"
        "<img src=\"" +
            RedPngAddress() +
            "\" style=\"position:absolute;left:200px;top:10px;width:16px;height:16px\">"
            "<a href=\"https://example.org/offer\" style=\"position:absolute;left:0;top:120px;display:block;"
            "width:100px;height:30px\">Offer</a>"
            "<a href=\"javascript:alert(1)\" style=\"position:absolute;left:0;top:180px;display:block;"
            "width:100px;height:30px\">Script</a>"
            "<script>document.body.style.background='#0000ff'</script>"
            "</body></html>",
        "");
    view_.Show();
  }

  WebView view_;
  std::vector<std::string> opened_;
};

TEST_F(WebViewTest, WebView_DrawsTheDivAndImageAtTheirLayoutPositions) {
  SDL_Surface* surface = view_.Render();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 320);
  EXPECT_EQ(surface->h, 240);
  // The surface starts at the page's corner, without the frame's offset. The div covers x 40 to
  // 100 and y 30 to 50, so this is its centre.
  const SDL_Color inside = PixelAt(surface, 70, 40);
  EXPECT_EQ(inside.r, 0);
  EXPECT_EQ(inside.g, 255);
  EXPECT_EQ(inside.b, 0);
  // Ten pixels left of the div. Had the script run, the background would be blue and red would be
  // 0.
  const SDL_Color outside = PixelAt(surface, 30, 40);
  EXPECT_EQ(outside.r, 255) << "the page stays white where the div is not, and no script painted it";
  EXPECT_EQ(outside.b, 255);
  // The 8 x 8 picture is stretched to 16 x 16 at (200, 10), and this point is near its middle.
  const SDL_Color image = PixelAt(surface, 207, 17);
  EXPECT_EQ(image.r, 255);
  EXPECT_EQ(image.g, 0);
  // The heading's text darkens some pixels of its line.
  bool inked = false;
  // Where the strokes fall depends on the font, so the heading's band is searched for one dark
  // pixel.
  for (int x = 0; x < 150 && !inked; ++x) {
    for (int y = 60; y < 85 && !inked; ++y) inked = PixelAt(surface, x, y).r < 128;
  }
  EXPECT_TRUE(inked);
}

TEST_F(WebViewTest, WebView_OpensOnlyWebLinks) {
  ASSERT_NE(view_.Render(), nullptr);
  // Taps are in screen coordinates: taking off the frame's corner leaves (20, 135), inside the
  // first link, which spans y 120 to 150.
  EXPECT_TRUE(view_.Tap(10 + 20, 20 + 135));
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://example.org/offer"}));
  // The view still takes the tap, as it lies in the frame; only the opening is refused.
  EXPECT_TRUE(view_.Tap(10 + 20, 20 + 195));
  EXPECT_EQ(opened_.size(), 1u) << "a javascript: link opens nothing";
  EXPECT_FALSE(view_.Tap(5, 5)) << "outside the frame";
  view_.GetSwitches().openLinksExternally = false;
  // The same point opened the link before, so the switch alone makes the difference.
  view_.Tap(10 + 20, 20 + 135);
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(WebViewTest, WebView_HiddenOrDisabledViewDrawsAndTakesNothing) {
  view_.Hide();
  EXPECT_EQ(view_.Render(), nullptr);
  // This is the point of the working link, so only the hiding can make the tap fail.
  EXPECT_FALSE(view_.Tap(30, 155));
  view_.Show();
  view_.SetEnabled(false);
  EXPECT_EQ(view_.Render(), nullptr);
  view_.SetEnabled(true);
  EXPECT_NE(view_.Render(), nullptr);
}

TEST(WebView, WebViewScale_LaysOutInCssPixelsOfTheFrame) {
  WebView view(nullptr, nullptr);
  // At a scale of 2 the page is 320 x 50 CSS pixels, and the surface has that size rather than the
  // frame's 640 x 100.
  view.SetFrame(PixelRect{0, 0, 640, 100}, 2.0f);
  view.LoadHtml("<div style=\"width:320px;height:50px;background:#ff0000\"></div>", "");
  view.Show();
  SDL_Surface* surface = view.Render();
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->w, 320);
  EXPECT_EQ(surface->h, 50);
  // Unclosed tags must still give a page that draws.
  view.LoadHtml("<p>broken <b>markup", "");
  EXPECT_NE(view.Render(), nullptr);
}

}  // namespace
}  // namespace runtime::testing
