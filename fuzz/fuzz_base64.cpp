// Fuzzes the strict Base64 decoder: no crash, and whatever it accepts re-encodes to the same text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/platform/base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = runtime::Base64::Decode(text);
  if (decoded && runtime::Base64::Encode(*decoded) != text) std::abort();
  return 0;
}
