// Things the game asks of the device: open a web page, vibrate, the clipboard, quit.
#pragma once

#include <functional>
#include <string>

namespace runtime {

class AppServices {
 public:
  // Only http and https addresses without control characters are handed to the system browser (through
  // SDL, never a shell); anything else is refused with a log line that does not repeat the address.
  bool OpenUrl(const std::string& url);
  static bool IsWebUrl(const std::string& url);

  // Gamepad rumble where a pad is open; otherwise a log line.
  void Vibrate();

  bool SetClipboard(const std::string& text);
  std::string Clipboard() const;

  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // Tests watch what would be opened instead of starting a browser.
  void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
  // A headless run (a test, a bot) never starts another program: an address it opens is logged instead.
  void SetHeadless(bool headless) { headless_ = headless; }

 private:
  std::function<bool(const std::string&)> opener_;
  std::string headlessClipboard_;
  bool quitRequested_ = false;
  bool headless_ = false;
};

}  // namespace runtime
