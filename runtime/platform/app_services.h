// Things the game asks of the device: open a web page, vibrate, the clipboard, quit.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace runtime {

class AppServices {
 public:
  // Only http and https addresses without control characters are handed to the system browser (through
  // SDL, never a shell); anything else is refused with a log line that does not repeat the address.
  bool OpenUrl(const std::string& url);
  static bool IsWebUrl(const std::string& url);

  // Gamepad rumble on the first open pad that takes it; otherwise nothing. Returns whether a pad rumbled.
  bool Vibrate();
  // How many times the game asked to vibrate in this run (tests count what a switched-off setting keeps quiet).
  int32_t VibrateRequests() const { return vibrateRequests_; }

  bool SetClipboard(const std::string& text);
  std::string Clipboard() const;

  // The window's fullscreen switch. The host with a window installs what applies it (and keeps the choice);
  // without one the state is only remembered, so the options screen still reads what it set.
  bool SetFullscreen(bool fullscreen);
  bool IsFullscreen() const { return fullscreen_; }
  void SetFullscreenApplier(std::function<bool(bool)> apply) { fullscreenApplier_ = std::move(apply); }
  // The host reports a change it made itself (F11, Alt+Return, the window manager).
  void NoteFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }

  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // Tests watch what would be opened instead of starting a browser.
  void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
  // A headless run (a test, a bot) never starts another program: an address it opens is logged instead.
  void SetHeadless(bool headless) { headless_ = headless; }

 private:
  std::function<bool(const std::string&)> opener_;
  std::function<bool(bool)> fullscreenApplier_;
  bool fullscreen_ = false;
  int32_t vibrateRequests_ = 0;
  std::string headlessClipboard_;
  bool quitRequested_ = false;
  bool headless_ = false;
};

}  // namespace runtime
