// What interstitial and rewarded ads of the stand-in share: can-show, show once, the full-screen events, drawing.
#pragma once

#include <memory>
#include <string>

#include "runtime/sdk/ad_types.h"
#include "runtime/sdk/mobile_ads.h"

namespace runtime {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  FullScreenAd(MobileAds& ads, MobileAds::AdKind kind, std::string unitId);
  virtual ~FullScreenAd();
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  // False once shown, destroyed, or loaded longer ago than the stale time.
  bool CanShowAd() const;
  void Destroy();
  const std::string& UnitId() const { return unitId_; }
  MobileAds::AdKind Kind() const { return kind_; }

  AdEvent<const AdValue&> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;
  AdEvent<const AdError&> OnAdFullScreenContentFailed;

  // Called by MobileAds while the ad is up.
  SDL_Surface* Render(int32_t width, int32_t height, float scale);
  PixelRect CloseButton(int32_t width, float scale) const;
  void Close();
  void Click();
  virtual void Tick() {}

 protected:
  void ShowFullScreen();
  virtual void Draw(SDL_Surface* surface, float scale) = 0;
  virtual int32_t DrawState() const { return 0; }
  MobileAds& Ads() { return ads_; }
  bool Showing() const { return showing_; }

 private:
  MobileAds& ads_;
  MobileAds::AdKind kind_;
  std::string unitId_;
  double loadedAt_ = 0;
  bool shown_ = false;
  bool showing_ = false;
  bool destroyed_ = false;
  bool clicked_ = false;
  SDL_Surface* surface_ = nullptr;
  int32_t drawnState_ = -1;
};

}  // namespace runtime
