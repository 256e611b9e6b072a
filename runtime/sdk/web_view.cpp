// The web view's page lifecycle: load, lay out at CSS-pixel size, draw on demand, route taps to links.
#include "runtime/sdk/web_view.h"

#include <litehtml/litehtml.h>

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/app_services.h"
#include "runtime/sdk/ad_art.h"
#include "runtime/sdk/web_page_limits.h"
#include "runtime/sdk/web_view_canvas.h"

namespace runtime {

// Keeps one litehtml document and a cached software surface in step with a screen rectangle.
// Loading a page, changing the frame or receiving images leads to Layout, which recomputes the
// CSS-pixel viewport and marks the surface dirty; Render repaints only then. Taps travel the other
// way: Tap converts screen pixels to page coordinates and feeds litehtml mouse events, and a link
// that is hit comes back through the canvas to OnLink. The document works with raw pointers to the
// canvas and context, so both must outlive it.
const char* WebView::MasterStyleSheet() {
  return R"CSS(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset, h1, h2, h3, h4, h5, h6,
noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer, section, article, nav, main, aside, figure
  { display: block; }
head, script, style, title, link, meta, noscript, template, iframe, object, embed { display: none; }
html { background-color: #ffffff; color: #000000; font-family: sans-serif; font-size: 16px; }
body { margin: 8px; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu { margin: 1.12em 0; }
h4 { font-weight: bold; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
pre, tt, code, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
ol, ul, dir, menu, dd { margin-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
li { display: list-item; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
tr { display: table-row; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
td, th { display: table-cell; padding: 1px; }
center { text-align: center; }
hr { border: 1px inset; }
a { color: #0000ee; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
br { display: block; }
)CSS";
}

// The canvas's link callback captures this, so the canvas must not outlive the view.
WebView::WebView(HttpClient* http, std::function<bool(const std::string&)> openUrl)
    : openUrl_(std::move(openUrl)),
      context_(std::make_unique<litehtml::context>()),
      canvas_(std::make_unique<WebViewCanvas>(http, [this](const std::string& url) { OnLink(url); })) {
  context_->load_master_stylesheet(MasterStyleSheet());
}

// The document goes first because it still points at the canvas.
WebView::~WebView() {
  document_.reset();
  canvas_.reset();
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void WebView::SetFrame(PixelRect frame, float pixelsPerCssPixel) {
  // Layout, Render and Tap divide by the scale, so zero, negative or NaN becomes 1.
  const float scale = pixelsPerCssPixel > 0 ? pixelsPerCssPixel : 1.0f;
  // An unchanged frame costs no layout, so a caller may set it every frame.
  if (frame.x == frame_.x && frame.y == frame_.y && frame.w == frame_.w && frame.h == frame_.h && scale == scale_) {
    return;
  }
  frame_ = frame;
  scale_ = scale;
  Layout();
}

bool WebView::LoadHtml(const std::string& html, const std::string&) {
  // The old page is dropped before the new one is checked, so a refused page leaves the view empty
  // and not showing its predecessor.
  document_.reset();
  canvas_->DropImages();
  Layout();  // the viewport must be known before the page's media queries are read
  if (const std::string refused = WebPageLimits::Check(html); !refused.empty()) {
    Log::Warning(fmt::format("The web view refused its page: {}.", refused));
    return false;
  }
  document_ = litehtml::document::createFromUTF8(html.c_str(), canvas_.get(), context_.get());
  if (!document_) Log::Warning("The web view could not read its page.");
  Layout();
  return document_ != nullptr;
}

// A 640 x 100 frame at scale 2 gives a 320 x 50 viewport at 320 dpi. The minimum of 1 keeps an
// empty frame from producing a zero-sized viewport or surface.
void WebView::Layout() {
  const int32_t width = std::max(1, static_cast<int32_t>(std::lround(frame_.w / scale_)));
  const int32_t height = std::max(1, static_cast<int32_t>(std::lround(frame_.h / scale_)));
  canvas_->SetViewport(width, height, static_cast<int32_t>(std::lround(160 * scale_)));
  if (document_) document_->render(width);
  dirty_ = true;
}

void WebView::Show(bool, bool, double) { visible_ = true; }

void WebView::Hide(bool, bool, double) { visible_ = false; }

void WebView::Update() {
  // An arriving image can change the size of its element, so the whole page is laid out again, not
  // just repainted.
  if (canvas_->PollImages()) Layout();
}

// The view keeps ownership of the returned surface; a later call may free it when the frame's size
// changes.
SDL_Surface* WebView::Render() {
  if (!visible_ || !enabled_ || !document_) return nullptr;
  const int32_t width = std::max(1, static_cast<int32_t>(std::lround(frame_.w / scale_)));
  const int32_t height = std::max(1, static_cast<int32_t>(std::lround(frame_.h / scale_)));
  if (surface_ != nullptr && (surface_->w != width || surface_->h != height)) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  if (surface_ == nullptr) {
    surface_ = AdArt::MakeSurface(width, height);
    if (surface_ == nullptr) return nullptr;
    // A new surface holds no drawing yet, even if the page itself has not changed.
    dirty_ = true;
  }
  if (dirty_) {
    // SDL_FillRect respects the clip rectangle, so it is lifted first to clear the whole surface.
    SDL_SetClipRect(surface_, nullptr);
    SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 255, 255, 255, 255));
    canvas_->SetTarget(surface_);
    const litehtml::position clip(0, 0, width, height);
    document_->draw(0, 0, 0, &clip);
    // The canvas holds the surface only while drawing, since it may be freed before the next
    // repaint.
    canvas_->SetTarget(nullptr);
    SDL_SetClipRect(surface_, nullptr);
    dirty_ = false;
  }
  return surface_;
}

bool WebView::Tap(int32_t x, int32_t y) {
  if (!visible_ || !enabled_ || !document_) return false;
  // The right and bottom edges are exclusive: a frame at x 0 with width 320 takes 0 to 319.
  if (x < frame_.x || y < frame_.y || x >= frame_.x + frame_.w || y >= frame_.y + frame_.h) return false;
  // With the frame at x 100 and scale 2, a tap at 105 gives 2.5, floored to page pixel 2.
  const auto docX = static_cast<int>(std::floor((x - frame_.x) / scale_));
  const auto docY = static_cast<int>(std::floor((y - frame_.y) / scale_));
  litehtml::position::vector redraw;
  // One tap plays a whole mouse visit: hovering finds the element, press and release click it, and
  // leaving clears the hover state that a finger would otherwise leave behind.
  document_->on_mouse_over(docX, docY, docX, docY, redraw);
  document_->on_lbutton_down(docX, docY, docX, docY, redraw);
  document_->on_lbutton_up(docX, docY, docX, docY, redraw);
  document_->on_mouse_leave(redraw);
  if (!redraw.empty()) dirty_ = true;
  // A tap that hits no link still counts as taken, so it does not reach what lies beneath.
  return true;
}

void WebView::OnLink(const std::string& url) {
  // The switch starts false, so links do nothing until the game turns it on.
  if (!switches_.openLinksExternally) return;
  // javascript:, file:, intent: and relative links (the page has no base address) never leave the view.
  if (!AppServices::IsWebUrl(url)) {
    Log::Warning("The web view ignored a link that is not http or https.");
    return;
  }
  if (openUrl_) openUrl_(url);
}

}  // namespace runtime
