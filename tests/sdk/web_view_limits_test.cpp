// What a feed's page can make the web view do: a bounded number of image fetches, bounded picture sizes, and
// only PNG, JPEG and GIF decoded.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <litehtml/litehtml.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/platform/base64.h"
#include "runtime/platform/http_client.h"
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

TEST(WebViewLimits, Images_OnlyPngJpegAndGifWithinTheSizeCapAreDecoded) {
  struct Case {
    const char* name;
    int width;
    int height;
    Format format;
    bool decoded;
  };
  // The cap is 2048 a side: 2048 passes and 2049 does not. The BMP has the size of the accepted
  // small PNG, so only its format can rule it out.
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
    // A refused image reports 0 x 0.
    EXPECT_EQ(size.width, c.decoded ? c.width : 0);
    EXPECT_EQ(size.height, c.decoded ? c.height : 0);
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

}  // namespace
}  // namespace runtime::testing
