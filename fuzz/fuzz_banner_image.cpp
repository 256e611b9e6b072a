// Fuzzes the banner's picture reader: the header's size check and the decoders behind it, reached as a page's
// inline picture.
#include <litehtml/litehtml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/platform/base64.h"
#include "runtime/sdk/web_view_canvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runtime::WebViewCanvas canvas(nullptr, [](const std::string&) {});
  const std::vector<uint8_t> bytes(data, data + size);
  const std::string address = "data:image/png;base64," + runtime::Base64::Encode(bytes);
  canvas.load_image(address.c_str(), "", false);
  litehtml::size picture;
  canvas.get_image_size(address.c_str(), "", picture);
  if (picture.width > static_cast<int>(runtime::WebViewCanvas::kMaxImageSide) ||
      picture.height > static_cast<int>(runtime::WebViewCanvas::kMaxImageSide)) {
    __builtin_trap();  // a picture past the cap was decoded
  }
  return 0;
}
