// Loading and drawing of the stand-in interstitial.
#include "runtime/sdk/interstitial_ad.h"

#include <algorithm>

#include "runtime/sdk/ad_art.h"

namespace runtime {

// Settles an interstitial request at once, but hands over the ad or the error only when the load
// delay has passed on the ads clock. RecordRequest runs before posting, so scripted fill answers
// follow the order of the Load calls, not of the callbacks. Show leaves everything to
// FullScreenAd, and Draw paints just the test page.
void InterstitialAd::Load(MobileAds& ads, const std::string& unitId, const AdRequest&, LoadCallback callback) {
  const bool fills = ads.RecordRequest(MobileAds::AdKind::Interstitial, unitId);
  const AdError error = ads.NoFillError();
  MobileAds* owner = &ads;
  ads.Post(ads.LoadDelay(MobileAds::AdKind::Interstitial), [owner, unitId, fills, error, callback] {
    if (!callback) return;
    if (fills) {
      callback(std::make_shared<InterstitialAd>(*owner, unitId), nullptr);
    } else {
      // The error is the action's own copy, so the pointer is good only during the callback.
      callback(nullptr, &error);
    }
  });
}

InterstitialAd::InterstitialAd(MobileAds& ads, std::string unitId)
    : FullScreenAd(ads, MobileAds::AdKind::Interstitial, std::move(unitId)) {}

void InterstitialAd::Show() { ShowFullScreen(); }

void InterstitialAd::Draw(SDL_Surface* surface, float scale) {
  AdArt::Fill(surface, nullptr, SDL_Color{20, 24, 40, 255});
  const int32_t w = surface->w;
  const int32_t h = surface->h;
  // Centred panel: a 1080 x 1920 surface gives x 108, y 480, 864 wide and 960 high.
  SDL_Rect panel{w / 10, h / 4, w - w / 5, h / 2};
  AdArt::Fill(surface, &panel, SDL_Color{64, 170, 96, 255});
  AdArt::Frame(surface, panel, std::max(2, static_cast<int32_t>(4 * scale)), SDL_Color{255, 255, 255, 255});
  const int32_t text = std::max(1, static_cast<int32_t>(3 * scale));
  AdArt::CenteredText(surface, w / 2, panel.y + panel.h / 3, "TEST AD", text * 2, panel.w - 20,
                      SDL_Color{255, 255, 255, 255});
  AdArt::CenteredText(surface, w / 2, panel.y + panel.h * 2 / 3, "INTERSTITIAL", text, panel.w - 20,
                      SDL_Color{230, 255, 230, 255});
}

}  // namespace runtime
