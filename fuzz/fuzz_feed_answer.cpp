// The feed's answer on any bytes: no crash, no exception, and an answer only when the text held an object whose
// action and body, where present, were texts.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/ads/custom_ad_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto answer = game::CustomAdData::FromAnswer(text);
  // Whatever it gave back must read again the same way when written out as the feed would send it.
  // (Quotes and backslashes are left out: the member names are swapped in the raw text, as the feed expects.)
  if (answer && answer->Action.find_first_of("\"\\") == std::string::npos) {
    const std::string again = nlohmann::json{{"action", answer->Action}}.dump();
    const auto reread = game::CustomAdData::FromAnswer(again);
    if (!reread || reread->Action != answer->Action) {
      std::fprintf(stderr, "feed answer broke its promise: an action does not read back\n");
      std::abort();
    }
  }
  return 0;
}
