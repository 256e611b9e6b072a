// The embedded web view: an HTML string laid out by litehtml over a screen rectangle, drawn in software.
//
// The host draws Render()'s surface stretched over Frame() (the surface is in CSS pixels, the frame in screen
// pixels) and sends taps inside the frame to Tap(). Only http and https links are ever opened.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/sdk/ad_types.h"

namespace litehtml {
class context;
class document;
}  // namespace litehtml

namespace runtime {

class HttpClient;
class WebViewCanvas;

class WebView {
 public:
  // The switches the game sets; the stand-in has no scroll bars, pop-ups, callouts, bounce, zoom or back
  // navigation to show, so only openLinksExternally changes what it does.
  struct Switches {
    bool horizontalScrollBar = true;
    bool verticalScrollBar = true;
    bool httpAuthPopups = true;
    bool longPressCallout = true;
    bool bouncing = true;
    bool userResizing = true;
    bool dragInteraction = true;
    bool hardwareBackButton = true;
    bool openLinksExternally = false;
    bool overviewLoading = true;
  };

  // `openUrl` receives the http and https links the player taps (normally AppServices::OpenUrl).
  WebView(HttpClient* http, std::function<bool(const std::string&)> openUrl);
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // The rectangle in screen pixels and how many screen pixels make one CSS pixel (dpi / 160 on a phone).
  void SetFrame(PixelRect frame, float pixelsPerCssPixel);
  PixelRect Frame() const { return frame_; }

  // False when the page was refused (past WebPageLimits: one warning says which bound) or could not be read;
  // the view is then empty.
  bool LoadHtml(const std::string& html, const std::string& baseUrl);
  bool Loaded() const { return document_ != nullptr; }

  // Transitions are not animated by the stand-in; it appears and disappears at once.
  void Show(bool fade = false, bool slide = false, double seconds = 0.4);
  void Hide(bool fade = false, bool slide = false, double seconds = 0.4);
  bool Visible() const { return visible_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Enabled() const { return enabled_; }

  Switches& GetSwitches() { return switches_; }

  // Picks up images that arrived; call once per frame.
  void Update();
  // The page drawn at CSS-pixel size, redrawn only when something changed; null while hidden or empty.
  SDL_Surface* Render();
  // A tap in screen pixels; true when it fell inside the visible view.
  bool Tap(int32_t x, int32_t y);

  // The user-agent style sheet given to litehtml for every page.
  static const char* MasterStyleSheet();

 private:
  void Layout();
  void OnLink(const std::string& url);

  std::function<bool(const std::string&)> openUrl_;
  std::unique_ptr<litehtml::context> context_;
  std::unique_ptr<WebViewCanvas> canvas_;
  std::shared_ptr<litehtml::document> document_;
  SDL_Surface* surface_ = nullptr;
  PixelRect frame_{0, 0, 320, 50};
  float scale_ = 1;
  Switches switches_;
  bool visible_ = false;
  bool enabled_ = true;
  bool dirty_ = true;
};

}  // namespace runtime
