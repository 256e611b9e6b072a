// The mobile ads SDK stand-in: initialisation, the global request configuration, a clock for scripted delays,
// the record of every request, and the creatives the host draws over the game.
//
// The host calls Update once per frame on the main thread; every callback and ad event is raised from there,
// never from inside the call that caused it. The host draws Overlays() last, in order, and sends taps to Tap()
// first (a full-screen ad takes every tap while it is up). Ad objects must not outlive their MobileAds.
//
// Settings read at each use (kind is banner, interstitial or rewarded; a per-kind key beats the shared one):
//   ads.init_result          success | missing_status | no_answer, or a comma list used one per Initialize call
//   ads.init_delay_seconds   default 0.2
//   ads.fill, ads.<kind>.fill                       true | false, or a comma list used one per request
//   ads.load_delay_seconds, ads.<kind>.load_delay_seconds   default 0.5
//   ads.error_message        the failed load's message, default "No fill."
//   ads.show_fails, ads.<kind>.show_fails           a shown ad fails to open
//   ads.rewarded_seconds     the rewarded video's length, default 5
//   ads.stale_after_seconds  a loaded full-screen ad can no longer be shown after this, default 3600
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sdk/ad_types.h"

namespace runtime {

class BannerView;
class FullScreenAd;
class Settings;

class MobileAds {
 public:
  enum class AdKind : int32_t { Banner, Interstitial, Rewarded };

  struct RecordedRequest {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    RequestConfiguration configuration;
    double time = 0;
  };

  explicit MobileAds(const Settings& settings);
  ~MobileAds();
  MobileAds(const MobileAds&) = delete;
  MobileAds& operator=(const MobileAds&) = delete;

  static const char* KindName(AdKind kind);

  // Events are always raised on the main thread from Update; kept so the game's set-up reads as with a real SDK.
  void SetRaiseAdEventsOnMainThread(bool onMainThread) { raiseOnMainThread_ = onMainThread; }
  bool RaiseAdEventsOnMainThread() const { return raiseOnMainThread_; }

  // The callback gets the status, or null when the SDK answers without one; with "no_answer" it never comes.
  void Initialize(std::function<void(const InitializationStatus*)> done);
  int32_t InitializeCalls() const { return initializeCalls_; }

  void SetRequestConfiguration(const RequestConfiguration& configuration) { configuration_ = configuration; }
  const RequestConfiguration& GetRequestConfiguration() const { return configuration_; }

  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position);

  // Advances the stand-in's clock (real seconds) and raises what has come due, oldest first.
  void Update(double realSeconds);
  double Now() const { return now_; }

  // The visible creatives in drawing order, sized for the screen: banners are 320 x 50 units of 1/160 inch.
  std::vector<AdOverlay> Overlays(int32_t screenWidth, int32_t screenHeight, float dpi);
  // A tap in screen pixels against the rectangles of the last Overlays(); true when an ad took it.
  bool Tap(int32_t x, int32_t y);
  bool FullScreenShowing() const { return showing_ != nullptr; }
  // As if the player pressed the full-screen ad's close button (tests and the autoplay bot).
  void CloseFullScreen();

  const std::vector<RecordedRequest>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

  // Used by the ad objects.
  void Post(double delaySeconds, std::function<void()> action);
  // Records the request with the configuration in force and says whether it fills.
  bool RecordRequest(AdKind kind, const std::string& unitId);
  double LoadDelay(AdKind kind) const;
  AdError NoFillError() const;
  bool ShowFails(AdKind kind) const;
  double RewardedSeconds() const;
  double StaleAfterSeconds() const;
  void BeginFullScreen(std::shared_ptr<FullScreenAd> ad);
  void EndFullScreen(const FullScreenAd* ad);

 private:
  struct Pending {
    double due = 0;
    uint64_t order = 0;
    std::function<void()> action;
  };

  // The value for this use: a comma list gives its n-th entry, the last repeating.
  std::string Scripted(std::string_view key, std::string_view fallback, int32_t use) const;
  std::string KindSetting(AdKind kind, std::string_view name, std::string_view fallback, int32_t use) const;

  const Settings& settings_;
  RequestConfiguration configuration_;
  bool raiseOnMainThread_ = false;
  int32_t initializeCalls_ = 0;
  int32_t kindRequests_[3] = {0, 0, 0};
  double now_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Pending> pending_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::weak_ptr<BannerView>> banners_;
  std::shared_ptr<FullScreenAd> showing_;
  std::vector<std::pair<PixelRect, std::weak_ptr<BannerView>>> bannerRects_;
  PixelRect screenRect_{};
  float lastScale_ = 1;
};

}  // namespace runtime
