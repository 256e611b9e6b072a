// The settings reader on any bytes: no crash and no stack overflow however deep, errors that name the file and
// quote nothing of it, and typed lookups that never throw.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/core/json_outline.h"
#include "runtime/core/log.h"
#include "runtime/platform/settings.h"

namespace {

void Check(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "settings reader broke its promise: %s\n", promise);
  std::abort();
}

}  // namespace

#define CHECK(condition) Check((condition), #condition)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  runtime::Settings settings;
  const runtime::Result loaded = settings.LoadText(text, "fuzz.json");
  if (!loaded) {
    CHECK(loaded.error.rfind("settings file fuzz.json", 0) == 0);
    return 0;
  }
  CHECK(!runtime::JsonOutline::TooDeepAt(text).has_value());
  // The shipped keys and the kinds of reads the game makes of them.
  for (const char* key : {"feed.key", "feed.base_url", "http.timeout_seconds", "network.reachable", "platform"}) {
    (void)settings.GetString(key);
    (void)settings.GetNumber(key, 1.5);
    (void)settings.GetInt(key, 2);
    (void)settings.GetBool(key, true);
  }
  return 0;
}
