// The stand-in banner's load outcome, impression rule and test strip.
#include "runtime/sdk/banner_view.h"

#include <algorithm>

#include "runtime/sdk/ad_art.h"
#include "runtime/sdk/mobile_ads.h"

namespace runtime {

// Simulates a banner ad from load to click. LoadAd settles the outcome at once and posts its
// delivery, after which a visible banner records its impression and paid events; a banner loaded
// while hidden does so on Show. Posted callbacks hold weak references and check for destruction,
// so late ones do nothing. That requires the banner to be owned by a shared_ptr.
BannerView::BannerView(MobileAds& ads, std::string unitId, AdSize size, AdPosition position)
    : ads_(ads), unitId_(std::move(unitId)), size_(size), position_(position) {}

BannerView::~BannerView() {
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void BannerView::LoadAd(const AdRequest&) {
  if (destroyed_) return;
  const bool fills = ads_.RecordRequest(MobileAds::AdKind::Banner, unitId_);
  const AdError error = ads_.NoFillError();
  std::weak_ptr<BannerView> weak = weak_from_this();
  ads_.Post(ads_.LoadDelay(MobileAds::AdKind::Banner), [weak, fills, error] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    if (!fills) {
      self->OnBannerAdLoadFailed.Raise(error);
      return;
    }
    self->loaded_ = true;
    // Each successful load may count an impression of its own.
    self->impressionDone_ = false;
    self->OnBannerAdLoaded.Raise();
    // Visibility is read after the handlers have run, so one that hides the banner on load holds
    // the impression back until Show.
    if (self->visible_) self->RecordImpression();
  });
}

void BannerView::Show() {
  if (destroyed_ || visible_) return;
  visible_ = true;
  if (loaded_ && !impressionDone_) RecordImpression();
}

void BannerView::Hide() { visible_ = false; }

// Final, as nothing sets destroyed_ back. The surface is kept until the destructor.
void BannerView::Destroy() {
  destroyed_ = true;
  visible_ = false;
  loaded_ = false;
}

void BannerView::RecordImpression() {
  // Set before posting, so hiding and showing again does not count the same load twice.
  impressionDone_ = true;
  std::weak_ptr<BannerView> weak = weak_from_this();
  ads_.Post(0, [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    self->OnAdImpressionRecorded.Raise();
    self->OnAdPaid.Raise(AdValue{AdValue::Precision::Estimated, 1000, "USD"});
  });
}

void BannerView::Click() {
  if (destroyed_ || !loaded_ || !visible_) return;
  OnAdClicked.Raise();
  OnAdFullScreenContentOpened.Raise();
  std::weak_ptr<BannerView> weak = weak_from_this();
  ads_.Post(0, [weak] {
    if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentClosed.Raise();
  });
}

// The banner keeps ownership of the surface, and a call with another size frees the earlier one,
// so callers must not hold or free the pointer.
SDL_Surface* BannerView::Render(int32_t width, int32_t height) {
  if (destroyed_ || !loaded_ || !visible_) return nullptr;
  if (surface_ != nullptr && surface_->w == width && surface_->h == height) return surface_;
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  surface_ = AdArt::MakeSurface(width, height);
  if (surface_ == nullptr) return nullptr;
  AdArt::Fill(surface_, nullptr, SDL_Color{33, 118, 222, 255});
  AdArt::Frame(surface_, SDL_Rect{0, 0, width, height}, std::max(1, height / 25), SDL_Color{255, 255, 255, 255});
  const int32_t badge = height / 2;
  SDL_Rect badgeRect{height / 5, (height - badge) / 2, badge, badge};
  AdArt::Fill(surface_, &badgeRect, SDL_Color{255, 206, 38, 255});
  const int32_t scale = std::max(1, height / 14);
  // The limit leaves one banner height free on each side, which clears the badge. At 320 by 50 the
  // badge is 25 wide at x 10, the text starts at scale 3, and it may take 220 pixels.
  AdArt::CenteredText(surface_, width / 2, (height - 7 * scale) / 2, "TEST AD", scale, width - 2 * height,
                      SDL_Color{255, 255, 255, 255});
  return surface_;
}

}  // namespace runtime
