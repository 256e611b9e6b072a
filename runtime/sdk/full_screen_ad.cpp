// Show-once, stale and close rules of the stand-in's full-screen ads.
#include "runtime/sdk/full_screen_ad.h"

#include <algorithm>
#include <cmath>

#include "runtime/sdk/ad_art.h"

namespace runtime {

// Carries a full-screen ad through a single showing. Its age counts from construction, and
// ShowFullScreen either posts a failure or registers the ad with MobileAds and posts the opened,
// impression and paid events. While it is up, Render supplies the picture, and Close or Destroy
// ends the showing. The ad must be owned by a shared_ptr, because showing and closing call
// shared_from_this.
FullScreenAd::FullScreenAd(MobileAds& ads, MobileAds::AdKind kind, std::string unitId)
    : ads_(ads), kind_(kind), unitId_(std::move(unitId)), loadedAt_(ads.Now()) {}

FullScreenAd::~FullScreenAd() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

bool FullScreenAd::CanShowAd() const {
  return !shown_ && !destroyed_ && ads_.Now() - loadedAt_ <= ads_.StaleAfterSeconds();
}

void FullScreenAd::Destroy() {
  // Ends a running showing without raising the closed event, unlike Close.
  destroyed_ = true;
  if (showing_) {
    showing_ = false;
    ads_.EndFullScreen(this);
  }
}

void FullScreenAd::ShowFullScreen() {
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  // A refusal leaves shown_ unset, so an ad turned away because another was up can be tried again
  // while it is fresh.
  if (!CanShowAd() || ads_.FullScreenShowing() || ads_.ShowFails(kind_)) {
    const AdError error{1, CanShowAd() ? "The ad could not be shown." : "The ad was already shown or has expired."};
    ads_.Post(0, [weak, error] {
      if (auto self = weak.lock()) self->OnAdFullScreenContentFailed.Raise(error);
    });
    return;
  }
  // Not set back anywhere, which is what limits an ad to one showing.
  shown_ = true;
  showing_ = true;
  drawnState_ = -1;
  ads_.BeginFullScreen(shared_from_this());
  ads_.Post(0, [weak] {
    auto self = weak.lock();
    if (!self) return;
    self->OnAdFullScreenContentOpened.Raise();
    self->OnAdImpressionRecorded.Raise();
    self->OnAdPaid.Raise(AdValue{AdValue::Precision::Estimated, 5000, "USD"});
  });
}

void FullScreenAd::Close() {
  if (!showing_) return;
  // Cleared first, so a second Close returns early and the closed event is posted once.
  showing_ = false;
  // Held by the event so a handler that drops the game's last reference does not pull the ad from under us.
  auto self = shared_from_this();
  ads_.Post(0, [self] { self->OnAdFullScreenContentClosed.Raise(); });
  ads_.EndFullScreen(this);
}

void FullScreenAd::Click() {
  // One click counts per ad, however often it is pressed.
  if (!showing_ || clicked_) return;
  clicked_ = true;
  OnAdClicked.Raise();
}

// Sits in the top right corner: a width of 1080 at scale 2 gives a side of 80, a margin of 24 and
// x = 976.
PixelRect FullScreenAd::CloseButton(int32_t width, float scale) const {
  const auto size = static_cast<int32_t>(std::lround(40 * scale));
  const auto margin = static_cast<int32_t>(std::lround(12 * scale));
  return PixelRect{width - margin - size, margin, size, size};
}

SDL_Surface* FullScreenAd::Render(int32_t width, int32_t height, float scale) {
  if (!showing_) return nullptr;
  const int32_t state = DrawState();
  // Subclasses change DrawState when their picture changes; the same size and state reuse the last
  // drawing.
  if (surface_ != nullptr && surface_->w == width && surface_->h == height && drawnState_ == state) return surface_;
  if (surface_ == nullptr || surface_->w != width || surface_->h != height) {
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    surface_ = AdArt::MakeSurface(width, height);
    if (surface_ == nullptr) return nullptr;
  }
  Draw(surface_, scale);
  // Drawn after the subclass's content so the button stays on top, at the rectangle CloseButton
  // also gives to callers.
  const PixelRect button = CloseButton(width, scale);
  AdArt::CloseButton(surface_, SDL_Rect{button.x, button.y, button.w, button.h});
  drawnState_ = state;
  return surface_;
}

}  // namespace runtime
