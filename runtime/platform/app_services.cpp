// SDL behind the app services, with fallbacks for the headless host where no video or pad is up.
#include "runtime/platform/app_services.h"

#include <SDL.h>

#include <cctype>

#include <fmt/format.h>

#include "runtime/core/log.h"

namespace runtime {

// Carries out device requests through SDL and falls back to remembered state or a log line when
// the SDL subsystem or host hook is absent. Addresses are checked before they reach an opener, the
// log or the browser.
bool AppServices::IsWebUrl(const std::string& url) {
  std::string scheme;
  for (char c : url) {
    if (c == ':') break;
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (scheme != "http" && scheme != "https") return false;
  if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= scheme.size() + 3) return false;
  for (char c : url) {
    // Unsigned, so UTF-8 bytes above 0x7F do not turn negative and fail the control character
    // test.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == ' ') return false;
  }
  return true;
}

bool AppServices::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) {
    Log::Warning("Refused to open an address that is not http or https.");
    return false;
  }
  if (opener_) return opener_(url);
  if (headless_) {
    Log::Info(fmt::format("Open URL: {}", url));
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(fmt::format("The browser could not be started: {}", SDL_GetError()));
    return false;
  }
  return true;
}

bool AppServices::Vibrate() {
  // Counted before looking for a pad, so requests show up even where nothing can rumble.
  ++vibrateRequests_;
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
      // The pad is null when that device has not been opened; a pad that refuses rumble passes the
      // turn to the next. The strength is three quarters of full on both motors, for 400
      // milliseconds.
      if (pad != nullptr && SDL_GameControllerRumble(pad, 0xC000, 0xC000, 400) == 0) return true;
    }
  }
  // Without a pad there is nothing to shake; a hit comes every few seconds, so no line is logged for it.
  return false;
}

bool AppServices::SetFullscreen(bool fullscreen) {
  // If the host's applier fails, the remembered state stays as it was.
  if (fullscreenApplier_ && !fullscreenApplier_(fullscreen)) return false;
  fullscreen_ = fullscreen;
  return true;
}

bool AppServices::SetClipboard(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0) return true;
  headlessClipboard_ = text;
  return true;
}

std::string AppServices::Clipboard() const {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_HasClipboardText() == SDL_TRUE) {
    char* text = SDL_GetClipboardText();
    std::string copy = text != nullptr ? text : "";
    // SDL owns the allocation, so it is copied first and released with SDL's own free.
    SDL_free(text);
    return copy;
  }
  return headlessClipboard_;
}

void AppServices::Quit() {
  // The flag records the request even when SDL's event queue is not running.
  quitRequested_ = true;
  SDL_Event event{};
  event.type = SDL_QUIT;
  if (SDL_WasInit(SDL_INIT_EVENTS) != 0) SDL_PushEvent(&event);
}

}  // namespace runtime
