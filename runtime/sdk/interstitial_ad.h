// An interstitial of the ads stand-in: a full-screen test page with a close button.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/sdk/full_screen_ad.h"

namespace runtime {

class InterstitialAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd> ad, const AdError* error)>;

  // The callback comes on a later Update with the ad, or with an error when the request does not fill.
  static void Load(MobileAds& ads, const std::string& unitId, const AdRequest& request, LoadCallback callback);

  InterstitialAd(MobileAds& ads, std::string unitId);
  void Show();

 protected:
  void Draw(SDL_Surface* surface, float scale) override;
};

}  // namespace runtime
