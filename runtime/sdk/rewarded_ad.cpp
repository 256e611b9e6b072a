// Loading, countdown and drawing of the stand-in rewarded video.
#include "runtime/sdk/rewarded_ad.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "runtime/sdk/ad_art.h"

namespace runtime {

// Plays a rewarded video as a countdown on the ads clock. Load settles the fill when asked and
// delivers the ad or an error later through Post. Show resets the countdown before it opens the
// ad, Tick takes off the time passed and posts the reward once at zero, and Draw and DrawState
// both derive from the same two fields, secondsLeft_ and earned_.
void RewardedAd::Load(MobileAds& ads, const std::string& unitId, const AdRequest&, LoadCallback callback) {
  const bool fills = ads.RecordRequest(MobileAds::AdKind::Rewarded, unitId);
  const AdError error = ads.NoFillError();
  MobileAds* owner = &ads;
  ads.Post(ads.LoadDelay(MobileAds::AdKind::Rewarded), [owner, unitId, fills, error, callback] {
    if (!callback) return;
    if (fills) {
      callback(std::make_shared<RewardedAd>(*owner, unitId), nullptr);
    } else {
      callback(nullptr, &error);
    }
  });
}

RewardedAd::RewardedAd(MobileAds& ads, std::string unitId)
    : FullScreenAd(ads, MobileAds::AdKind::Rewarded, std::move(unitId)) {}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward) {
  onReward_ = std::move(onUserEarnedReward);
  secondsLeft_ = Ads().RewardedSeconds();
  lastTick_ = Ads().Now();
  earned_ = false;
  ShowFullScreen();
}

void RewardedAd::Tick() {
  // The earned_ test keeps the reward to one per Show, however long the finished video stays up.
  if (!Showing() || earned_) return;
  secondsLeft_ = std::max(0.0, secondsLeft_ - (Ads().Now() - lastTick_));
  lastTick_ = Ads().Now();
  if (secondsLeft_ > 0) return;
  earned_ = true;
  // The queue holds only a weak pointer, so a waiting reward does not keep the ad alive and is
  // dropped if the ad is gone first.
  std::weak_ptr<FullScreenAd> weak = weak_from_this();
  Ads().Post(0, [weak] {
    auto self = std::static_pointer_cast<RewardedAd>(weak.lock());
    if (self && self->onReward_) self->onReward_(Reward{});
  });
}

// Rounds up like the text in Draw, so 4.2 seconds left counts as 5. The countdown is never
// negative, so -2 cannot be mistaken for a second.
int32_t RewardedAd::DrawState() const { return earned_ ? -2 : static_cast<int32_t>(std::ceil(secondsLeft_)); }

void RewardedAd::Draw(SDL_Surface* surface, float scale) {
  AdArt::Fill(surface, nullptr, SDL_Color{44, 22, 66, 255});
  const int32_t w = surface->w;
  const int32_t h = surface->h;
  const int32_t text = std::max(1, static_cast<int32_t>(3 * scale));
  AdArt::CenteredText(surface, w / 2, h / 3, "TEST AD", text * 2, w - 20, SDL_Color{255, 255, 255, 255});
  AdArt::CenteredText(surface, w / 2, h / 3 + 20 * text, "REWARDED VIDEO", text, w - 20, SDL_Color{220, 200, 255, 255});
  const std::string status = earned_ ? std::string("REWARD EARNED")
                                     : fmt::format("REWARD IN {}", static_cast<int32_t>(std::ceil(secondsLeft_)));
  AdArt::CenteredText(surface, w / 2, h / 2 + 10 * text, status, text, w - 20, SDL_Color{255, 214, 64, 255});
  // The floor avoids dividing by zero when the length is set to 0.
  const double total = std::max(Ads().RewardedSeconds(), 0.001);
  const double done = earned_ ? 1.0 : 1.0 - secondsLeft_ / total;
  SDL_Rect track{w / 10, h * 2 / 3, w - w / 5, std::max(4, 3 * text)};
  AdArt::Fill(surface, &track, SDL_Color{90, 70, 120, 255});
  SDL_Rect bar = track;
  // The length is read again on each draw, so a setting shortened midway could push the share
  // below 0: 5 seconds left of 2 gives -1.5, drawn as an empty bar.
  bar.w = static_cast<int32_t>(track.w * std::clamp(done, 0.0, 1.0));
  AdArt::Fill(surface, &bar, SDL_Color{255, 214, 64, 255});
}

}  // namespace runtime
