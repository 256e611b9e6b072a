// A rewarded video of the ads stand-in: a countdown that pays the reward once it has run to the end.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/sdk/full_screen_ad.h"

namespace runtime {

class RewardedAd : public FullScreenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, const AdError* error)>;

  static void Load(MobileAds& ads, const std::string& unitId, const AdRequest& request, LoadCallback callback);

  RewardedAd(MobileAds& ads, std::string unitId);
  // The reward callback runs when the video completes; closing it earlier pays nothing.
  void Show(std::function<void(const Reward&)> onUserEarnedReward);
  double SecondsLeft() const { return secondsLeft_; }
  bool Earned() const { return earned_; }
  void Tick() override;

 protected:
  void Draw(SDL_Surface* surface, float scale) override;
  int32_t DrawState() const override;

 private:
  std::function<void(const Reward&)> onReward_;
  double secondsLeft_ = 0;
  double lastTick_ = 0;
  bool earned_ = false;
};

}  // namespace runtime
