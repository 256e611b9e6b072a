// Fuzzes the banner's page path: page text through the page check, litehtml's parse and layout, and one drawing.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/sdk/web_view.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = [] {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(0) == 0;
  }();
  (void)started;
  // No HTTP client: network images stay empty boxes, so a run never waits on a socket.
  runtime::WebView view(nullptr, [](const std::string&) { return true; });
  view.SetFrame({0, 0, 320, 50}, 1.0f);
  const std::string page(reinterpret_cast<const char*>(data), size);
  if (view.LoadHtml(page, "")) {
    view.Show();
    view.Update();
    (void)view.Render();
    view.Tap(10, 10);
  }
  return 0;
}
