// What a feed's page can make the web view do: a bounded page, a bounded number of image fetches, bounded
// picture sizes, and only PNG and JPEG decoded.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <litehtml/litehtml.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/platform/base64.h"
#include "runtime/platform/http_client.h"
#include "runtime/sdk/web_page_limits.h"
#include "runtime/sdk/web_view.h"
#include "runtime/sdk/web_view_canvas.h"

namespace runtime::testing {
namespace {

enum class Format { Png, Bmp };

// Encodes a plain image in memory and returns it as a data: address, so the size and format cases
// need neither files nor a network.
std::string ImageAddress(int width, int height, Format format) {
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 128, 255, 255));
  // A memory stream cannot grow, so there is room for four bytes a pixel plus 4096 for headers:
  // 4608 bytes for 16 x 8.
  std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 4 + 4096);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  if (format == Format::Png) {
    IMG_SavePNG_RW(image, out, 0);
  } else {
    SDL_SaveBMP_RW(image, out, 0);
  }
  // The stream's position is the number of bytes written. It is read before the close, which is
  // why the save calls pass 0 to keep the stream open.
  bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(image);
  return std::string(format == Format::Png ? "data:image/png" : "data:image/bmp") + ";base64," + Base64::Encode(bytes);
}

TEST(WebViewLimits, Images_OnlyPngAndJpegWithinTheSizeCapAreDecoded) {
  struct Case {
    const char* name;
    int width;
    int height;
    Format format;
    bool decoded;
  };
  const std::array<Case, 5> cases{{
      {"a small PNG", 16, 8, Format::Png, true},
      {"a PNG at the cap", 2048, 2, Format::Png, true},
      {"a PNG too wide", 2049, 2, Format::Png, false},
      {"a PNG too tall", 2, 4096, Format::Png, false},
      {"a BMP", 16, 8, Format::Bmp, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WebViewCanvas canvas(nullptr, [](const std::string&) {});
    const std::string address = ImageAddress(c.width, c.height, c.format);
    canvas.load_image(address.c_str(), "", false);
    litehtml::size size;
    canvas.get_image_size(address.c_str(), "", size);
    EXPECT_EQ(size.width, c.decoded ? c.width : 0);
    EXPECT_EQ(size.height, c.decoded ? c.height : 0);
  }
}

// GIFs are never decoded: on crafted files SDL_image's reader allocated gigabytes (a small screen round a huge
// picture, or one hidden after an empty picture) or freed memory it never allocated; a plain one is refused too.
TEST(WebViewLimits, Images_GifsAreNotDecoded) {
  struct Case {
    const char* name;
    const char* base64;
  };
  const std::array<Case, 3> cases{{
      {"a 1 x 1 GIF", "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7"},
      {"a 1 x 1 screen round a 65535-wide picture", "R0lGODlhAQABAGJhc2U2NCyAAAD///8h+QQBAAAAACwAAAAAAQABAAACAUQAOw=="},
      {"an empty picture hiding a huge one",
       "R0lGODlhAQABAIAAAAAAIP///yH5BAEAAAAALAAAqgAAAAAAAAAxAAEAACwAAAAAfn5+fiH5BAEzAAAALAAAAEn///"
       "9+AQABAAAsAAh+fgBERzQzYQEAJgA="},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> warnings;
    const int32_t token = Log::AddListener([&](const std::string& text, const std::string&, Log::Level level) {
      if (level == Log::Level::Warning) warnings.push_back(text);
    });
    WebViewCanvas canvas(nullptr, [](const std::string&) {});
    const std::string address = std::string("data:image/gif;base64,") + c.base64;
    canvas.load_image(address.c_str(), "", false);
    Log::RemoveListener(token);
    litehtml::size size;
    canvas.get_image_size(address.c_str(), "", size);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0], "The web view skipped a GIF picture: only PNG and JPEG are shown.");
  }
}

TEST(WebViewLimits, Images_APageFetchesAtMostSixteenFromTheNetwork) {
  HttpClient http;
  WebViewCanvas canvas(&http, [](const std::string&) {});
  // Every address differs, so no request can be answered by an earlier one.
  for (int i = 0; i < 40; ++i) {
    const std::string address = "http://127.0.0.1:1/picture" + std::to_string(i) + ".png";
    canvas.load_image(address.c_str(), "", false);
  }
  EXPECT_EQ(http.InFlight(), static_cast<size_t>(WebViewCanvas::kMaxImageFetches));
  // A new page may fetch again.
  canvas.DropImages();
  canvas.load_image("http://127.0.0.1:1/next.png", "", false);
  // One and not more: dropping the images also takes the earlier fetches out of flight.
  EXPECT_EQ(http.InFlight(), 1u);
}

std::string Repeat(const std::string& part, int32_t times) {
  std::string out;
  for (int32_t i = 0; i < times; ++i) out += part;
  return out;
}

// Pages that stalled the frame loop for seconds or minutes are refused before layout with one warning; banners
// as the feed sends them are laid out.
TEST(WebViewLimits, Pages_PastTheBoundsAreRefusedBeforeLayout) {
  struct Case {
    const char* name;
    std::string page;
    const char* refusal;  // empty: laid out
  };
  const std::array<Case, 9> cases{{
      {"the house banner",
       "<div style='height:50px;line-height:50px'><a href='https://example.com/'>Fairway Frenzy</a></div>", ""},
      // html and body come first.
      {"nesting at the cap", Repeat("<div>", WebPageLimits::kMaxDepth - 2) + "x", ""},
      {"12,000 nested blocks", Repeat("<div>", 12000) + "x" + Repeat("</div>", 12000), "more than 100 elements"},
      {"3,500 nested table cells", Repeat("<table><tr><td>", 3500) + "x", "more than 100 elements"},
      {"nesting one past the cap", Repeat("<div>", WebPageLimits::kMaxDepth - 1) + "x", "nests elements more than 16"},
      {"a table in a table", "<table><tr><td><table><tr><td>x</td></tr></table></td></tr></table>",
       "nests tables more than 1"},
      {"too many elements", Repeat("<span>x</span>", WebPageLimits::kMaxElements), "more than 100 elements"},
      // The parser opens formatting that a new paragraph closed again in each paragraph that follows: few tags as
      // written, many in the tree.
      {"formatting repeated by the parser", "<p>" + Repeat("<b id=a><i id=b><u id=c>", 3) + Repeat("<p>x", 30),
       "more than 100 elements"},
      {"larger than the byte cap", std::string(WebPageLimits::kMaxBytes + 1, 'x'), "larger than 262144 bytes"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> warnings;
    const int32_t token = Log::AddListener([&](const std::string& text, const std::string&, Log::Level level) {
      if (level == Log::Level::Warning) warnings.push_back(text);
    });
    WebView view(nullptr, [](const std::string&) { return true; });
    view.SetFrame(PixelRect{0, 0, 320, 50}, 1.0f);
    const bool loaded = view.LoadHtml(c.page, "");
    Log::RemoveListener(token);
    EXPECT_EQ(WebPageLimits::Check(c.page).empty(), std::string(c.refusal).empty()) << WebPageLimits::Check(c.page);
    if (std::string(c.refusal).empty()) {
      EXPECT_TRUE(loaded);
      EXPECT_TRUE(view.Loaded());
    } else {
      EXPECT_FALSE(loaded);
      EXPECT_FALSE(view.Loaded());
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("The web view refused its page: it"), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(c.refusal), std::string::npos) << warnings[0];
    }
  }
}

}  // namespace
}  // namespace runtime::testing
