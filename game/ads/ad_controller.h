// All advertising: the ads SDK's start with retries, the banner, interstitial and rewarded video with the
// audience settings of the age gate, the coin reward, the no-connection banner, and the house banner that the
// feed service supplies and a web view shows (the feed half lives in ad_controller_feed.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/ads/custom_ad_data.h"
#include "game/core/age_range_type.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"
#include "runtime/sdk/ad_types.h"

namespace runtime {
class BannerView;
class CanvasScaler;
class HttpRequest;
class InterstitialAd;
class MobileAds;
class RectTransform;
class RewardedAd;
class WebView;
}  // namespace runtime

namespace game {

class AdController : public runtime::Component, public runtime::Singleton<AdController> {
 public:
  FAIRWAY_ENUM(CustomAdPosition, Top = 0, Bottom = 1);

  AdController() { UsePhases(PhaseFlags::Update | PhaseFlags::LateUpdate); }
  static void Describe(runtime::TypeBuilder<AdController>& type);

  void Setup();
  void SetupAdmob();
  void RetryInitialization();
  void DisplayBanner();
  void HideBanner();
  void HideAllAds();
  void DisplayInterstitial();
  void HideInterstitial();
  void DisplayRewardBasedVideo();
  bool IsRewardBasedVideoAdLoaded() const;
  bool CheckForRewardedAd() const { return IsRewardBasedVideoAdLoaded(); }
  void CheckInternetConnectionAndRequest();
  void UpdateAdCanvasScalar();
  void NoWifiBannerAdClicked();
  void SetAndroidOrbiselId(int32_t id) { _androidOrbiselId = id; }
  void SetAdmobRewardBasedVideoRewardAmount(int32_t amount) { _admobRewardBasedVideoRewardAmount = amount; }
  // Turns the house banner off for a child or a player who switched personal data off; never turns it on.
  void CustomBannerPrivacyCheck();

  // The house banner's request, built from the device description once per run (feed half).
  std::string GetFeedURL();
  std::string GetQueryStringParameter() const;
  // Base64 of the Rijndael-256 CBC ciphertext; empty when the key or IV in the settings cannot be used.
  std::string EncryptAes(const std::string& text) const;
  // Sends the feed request, once per run: the age gate calls it once the answer allows it.
  void RequestCustomBanner();

  const std::string& AndroidAdmobAppId() const { return _androidAdmobAppId; }
  const std::string& IOSAdmobAppId() const { return _iOSAdmobAppId; }
  const std::string& AndroidAdmobBannerId() const { return _androidAdmobBannerId; }
  const std::string& IOSAdmobBannerId() const { return _iOSAdmobBannerId; }
  const std::string& AndroidAdmobInterstitialId() const { return _androidAdmobInterstitialId; }
  const std::string& IOSAdmobInterstitialId() const { return _iOSAdmobInterstitialId; }
  const std::string& AndroidAdmobRewardBasedVideoId() const { return _androidAdmobRewardBasedVideoId; }
  const std::string& IOSAdmobRewardBasedVideoId() const { return _iOSAdmobRewardBasedVideoId; }
  int32_t AndroidOrbiselId() const { return _androidOrbiselId; }
  int32_t IOSOrbiselId() const { return _iOSOrbiselId; }
  bool AdmobBannerAd() const { return _admobBannerAd; }
  bool AdmobInterstitialAd() const { return _admobInterstitialAd; }
  bool AdmobRewardBasedVideoAd() const { return _admobRewardBasedVideoAd; }
  int32_t AdmobRewardBasedVideoRewardAmount() const { return _admobRewardBasedVideoRewardAmount; }
  bool CustomAdDisplaying() const { return _customAdDisplaying; }
  bool CustomAdInitialized() const { return _customAdInitialized; }
  bool DisplayAdmobBannerAd() const { return _displayAdmobBannerAd; }
  bool InterstitialReady() const { return _interstitialReady; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsInitializing() const { return _isInitializing; }
  const std::string& FeedURL() const { return _feedURL; }
  bool HasBannerView() const { return _bannerView != nullptr; }

  // The audience settings every ad request carries, from the age range of the age gate.
  static runtime::RequestConfiguration RequestConfigurationFor(AgeRangeType ageRange);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  runtime::MobileAds* Ads() const;
  bool OnMobile() const;
  void InitializeAds();
  void ApplyRequestConfiguration();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void SetupWebView();
  void ApplyWebViewSwitches();
  void ShowCustomBanner();
  void HideCustomBanner();
  // Keeps the web view over its rectangle as the layout moves.
  void FollowBannerRectangle();
  runtime::Routine InterstitialSpacing(float seconds);
  // Gives back the time scale the shown interstitial stopped.
  void ResumeAfterInterstitial();
  runtime::Routine PayReward(int32_t amount);
  runtime::Routine RequestFeed(std::shared_ptr<runtime::HttpRequest> request);
  void HandleFeedAnswer(const runtime::HttpRequest& request);

  runtime::Handle<runtime::CanvasScaler> _advertismentCanvasScaler;
  CustomAdPosition _customAdPosition = CustomAdPosition::Bottom;
  runtime::AdPosition _adPosition = runtime::AdPosition::Bottom;
  runtime::ObjectHandle _customBannerAdvertisementGameObject;
  runtime::Handle<runtime::RectTransform> _customBannerAdvertisementRectTransform;
  runtime::ObjectHandle _noWifiBannerAdvertisementGameObject;
  runtime::Handle<runtime::RectTransform> _noWifiBannerAdvertisementRectTransform;
  bool _hidePlaceholderBannerAdInDebugBuild = false;
  std::shared_ptr<runtime::WebView> _customBannerAdvertisementWebView;
  std::string _feedBaseURL;
  std::string _feedURL;
  bool _customAdInitialized = false;
  bool _customAdDisplaying = false;
  AdText _adText;
  bool _displayAdmobBannerAd = false;
  int32_t _androidOrbiselId = 0;
  int32_t _iOSOrbiselId = 0;
  std::string _androidAdmobAppId;
  std::string _iOSAdmobAppId;
  bool _admobBannerAd = true;
  std::string _androidAdmobBannerId;
  std::string _iOSAdmobBannerId;
  bool _admobInterstitialAd = true;
  bool _interstitialReady = true;
  float _secondsUntilNextInterstitial = 120;
  std::string _androidAdmobInterstitialId;
  std::string _iOSAdmobInterstitialId;
  bool _admobRewardBasedVideoAd = true;
  std::string _androidAdmobRewardBasedVideoId;
  std::string _iOSAdmobRewardBasedVideoId;
  int32_t _admobRewardBasedVideoRewardAmount = 20;
  bool _isInitializing = false;
  bool _isInitialized = false;
  float _retryInterval = 1;
  float _retryTimer = 0;
  std::shared_ptr<runtime::BannerView> _bannerView;
  std::shared_ptr<runtime::InterstitialAd> _interstitialAd;
  std::shared_ptr<runtime::RewardedAd> _rewardBasedVideoAd;
  bool _bannerViewIsLoaded = false;
  static constexpr runtime::Vec2 _bannerAnchorPivotTop{0.5f, 1};
  static constexpr runtime::Vec2 _bannerAnchorPivotTopLeft{0, 1};
  static constexpr runtime::Vec2 _bannerAnchorPivotTopRight{1, 1};
  static constexpr runtime::Vec2 _bannerAnchorPivotBottom{0.5f, 0};
  static constexpr runtime::Vec2 _bannerAnchorPivotBottomLeft{0, 0};
  static constexpr runtime::Vec2 _bannerAnchorPivotBottomRight{1, 0};
  static constexpr runtime::Vec2 _bannerAnchorPivotCenter{0.5f, 0.5f};

  runtime::RoutineHandle spacingRoutine_;
  bool pausedForInterstitial_ = false;
  float timeScaleBeforeInterstitial_ = 1;
  runtime::RoutineHandle feedRoutine_;
  bool feedRequested_ = false;
  // Callbacks of the SDK hold this, so an answer that arrives after the controller is gone is dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
