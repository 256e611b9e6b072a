// A banner of the ads stand-in: load, show, hide, destroy, and the events the game subscribes to.
#pragma once

#include <memory>
#include <string>

#include "runtime/sdk/ad_types.h"

namespace runtime {

class MobileAds;

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  BannerView(MobileAds& ads, std::string unitId, AdSize size, AdPosition position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  void LoadAd(const AdRequest& request);
  // A banner is visible from creation, as the real SDK's are; the game hides it right after loading.
  void Show();
  void Hide();
  void Destroy();

  const std::string& UnitId() const { return unitId_; }
  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }
  bool IsLoaded() const { return loaded_; }
  bool IsVisible() const { return visible_; }
  bool IsDestroyed() const { return destroyed_; }

  AdEvent<> OnBannerAdLoaded;
  AdEvent<const AdError&> OnBannerAdLoadFailed;
  AdEvent<const AdValue&> OnAdPaid;
  AdEvent<> OnAdImpressionRecorded;
  AdEvent<> OnAdClicked;
  AdEvent<> OnAdFullScreenContentOpened;
  AdEvent<> OnAdFullScreenContentClosed;

  // The strip at the given pixel size, redrawn only when the size changes; null while nothing is to be seen.
  SDL_Surface* Render(int32_t width, int32_t height);
  void Click();

 private:
  void RecordImpression();

  MobileAds& ads_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool visible_ = true;
  bool destroyed_ = false;
  bool impressionDone_ = false;
  SDL_Surface* surface_ = nullptr;
};

}  // namespace runtime
