// The ads SDK side of the ad controller: start-up with retries, the three ad kinds, spacing, reward and banners.
#include "game/ads/ad_controller.h"

#include <algorithm>

#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/diagnostics/debug.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_info.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/platform/platform_services.h"
#include "runtime/sdk/banner_view.h"
#include "runtime/sdk/interstitial_ad.h"
#include "runtime/sdk/mobile_ads.h"
#include "runtime/sdk/rewarded_ad.h"
#include "runtime/sdk/sdk_system.h"
#include "runtime/sdk/web_view.h"
#include "runtime/ui/canvas_scaler.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

// With no privacy controller in the scene this answers None, which RequestConfigurationFor puts
// under the child settings, so a missing controller gives the strictest audience and not the
// loosest.
AgeRangeType CurrentAgeRange() {
  const UIPrivacyController* privacy = UIPrivacyController::Instance();
  return privacy != nullptr ? privacy->AgeRange() : AgeRangeType::None;
}

// The game controller's own check wins when there is one. Without it the platform's network state
// decides, and with no platform either the answer is true, so a bare host takes the online path in
// the Display methods.
bool InternetReachable() {
  const GameController* gameController = GameController::Instance();
  if (gameController != nullptr) return gameController->CheckInternetAvailability();
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  return platform == nullptr || platform->Network().IsReachable();
}

// The handle is resolved at each call, so an object that is unset or already gone is skipped
// without an error.
void SetActive(const runtime::ObjectHandle& handle, bool active) {
  if (runtime::GameObject* object = handle.Get()) object->SetActive(active);
}

void RestoreAudio() {
  if (AudioController* audio = AudioController::Instance()) audio->SetAudioToNormalValue();
}

void SilenceAudio() {
  if (AudioController* audio = AudioController::Instance()) audio->StopAudio();
}

// A rewarded video closed over the game-over screen leaves the levels to that screen, which restores them as it
// hides.
void RestoreAudioUnlessGameOver() {
  // With no UI controller there is no game-over screen to hand the levels to, so the audio is
  // restored here.
  const UIController* ui = UIController::Instance();
  if (ui == nullptr || ui->ActiveUI() != UIController::UIType::GameOver) RestoreAudio();
}

}  // namespace

// The names are plain strings, so renaming a member does not rename its entry. They also need not
// match the method: the property RewardBasedVideoAdLoaded reads IsRewardBasedVideoAdLoaded.
void AdController::Describe(runtime::TypeBuilder<AdController>& type) {
  type.Field("_customAdPosition", &AdController::_customAdPosition)
      .Field("_customBannerAdvertisementGameObject", &AdController::_customBannerAdvertisementGameObject)
      .Field("_customBannerAdvertisementRectTransform", &AdController::_customBannerAdvertisementRectTransform)
      .Field("_noWifiBannerAdvertisementGameObject", &AdController::_noWifiBannerAdvertisementGameObject)
      .Field("_noWifiBannerAdvertisementRectTransform", &AdController::_noWifiBannerAdvertisementRectTransform)
      .Field("_hidePlaceholderBannerAdInDebugBuild", &AdController::_hidePlaceholderBannerAdInDebugBuild)
      .Field("_androidOrbiselId", &AdController::_androidOrbiselId)
      .Field("_iOSOrbiselId", &AdController::_iOSOrbiselId)
      .Field("_androidAdmobAppId", &AdController::_androidAdmobAppId)
      .Field("_iOSAdmobAppId", &AdController::_iOSAdmobAppId)
      .Field("_admobBannerAd", &AdController::_admobBannerAd)
      .Field("_androidAdmobBannerId", &AdController::_androidAdmobBannerId)
      .Field("_iOSAdmobBannerId", &AdController::_iOSAdmobBannerId)
      .Field("_admobInterstitialAd", &AdController::_admobInterstitialAd)
      .Field("_secondsUntilNextInterstitial", &AdController::_secondsUntilNextInterstitial)
      .Field("_androidAdmobInterstitialId", &AdController::_androidAdmobInterstitialId)
      .Field("_iOSAdmobInterstitialId", &AdController::_iOSAdmobInterstitialId)
      .Field("_admobRewardBasedVideoAd", &AdController::_admobRewardBasedVideoAd)
      .Field("_androidAdmobRewardBasedVideoId", &AdController::_androidAdmobRewardBasedVideoId)
      .Field("_iOSAdmobRewardBasedVideoId", &AdController::_iOSAdmobRewardBasedVideoId)
      .Field("_admobRewardBasedVideoRewardAmount", &AdController::_admobRewardBasedVideoRewardAmount)
      .Field("_retryInterval", &AdController::_retryInterval)
      .Property("AndroidOrbiselId", &AdController::AndroidOrbiselId)
      .Property("AdmobRewardBasedVideoRewardAmount", &AdController::AdmobRewardBasedVideoRewardAmount)
      .Property("CustomAdDisplaying", &AdController::CustomAdDisplaying)
      .Property("CustomAdInitialized", &AdController::CustomAdInitialized)
      .Property("DisplayAdmobBannerAd", &AdController::DisplayAdmobBannerAd)
      .Property("InterstitialReady", &AdController::InterstitialReady)
      .Property("IsInitialized", &AdController::IsInitialized)
      .Property("IsInitializing", &AdController::IsInitializing)
      .Property("HasBannerView", &AdController::HasBannerView)
      .Property("RewardBasedVideoAdLoaded", &AdController::IsRewardBasedVideoAdLoaded)
      .Operation("SetupAdmob", &AdController::SetupAdmob)
      .Operation("DisplayBanner", &AdController::DisplayBanner)
      .Operation("HideBanner", &AdController::HideBanner)
      .Operation("HideAllAds", &AdController::HideAllAds)
      .Operation("DisplayInterstitial", &AdController::DisplayInterstitial)
      .Operation("HideInterstitial", &AdController::HideInterstitial)
      .Operation("DisplayRewardBasedVideo", &AdController::DisplayRewardBasedVideo)
      .Operation("CheckInternetConnectionAndRequest", &AdController::CheckInternetConnectionAndRequest)
      .Operation("NoWifiBannerAdClicked", &AdController::NoWifiBannerAdClicked)
      .Operation("SetAndroidOrbiselId", &AdController::SetAndroidOrbiselId)
      .Operation("SetAdmobRewardBasedVideoRewardAmount", &AdController::SetAdmobRewardBasedVideoRewardAmount)
      .Operation("CustomBannerPrivacyCheck", &AdController::CustomBannerPrivacyCheck);
}

// Null means the host runs no ads SDK. The callers test for it and return, so the request methods
// do nothing on such a host.
runtime::MobileAds* AdController::Ads() const {
  runtime::SdkSystem* sdk = runtime::SdkSystem::Current();
  return sdk != nullptr ? &sdk->Ads() : nullptr;
}

bool AdController::OnMobile() const {
  // The desktop build plays the phone's platform (Android by default), so the SDK side always runs on it.
  return runtime::PlatformServices::CurrentOrNull() != nullptr;
}

void AdController::Awake() {
  // Losing the claim to another controller skips the SDK switch, Setup and the retry timer.
  if (!ClaimInstance(this)) return;
  if (runtime::MobileAds* ads = Ads()) {
    // The ad callbacks change audio, the time scale and this object's fields without a lock, so
    // they have to arrive on the main thread. This must be set before Setup starts the SDK.
    ads->SetRaiseAdEventsOnMainThread(true);
  } else {
    Debug::LogWarning("AdController: the host runs no ads SDK, so no ad is shown in this run");
  }
  Setup();
  // Setup has already made the first attempt, so the timer starts full: if that attempt fails, the
  // next one comes a whole interval later.
  _retryTimer = _retryInterval;
}

// Clearing the flag matters as well as dropping it. The callbacks hold a weak pointer, which
// expires only when this object's memory goes, while the component may outlive OnDestroy for a
// while; in that gap the false value is what stops them.
void AdController::OnDestroy() {
  *alive_ = false;
  if (_bannerView) _bannerView->Destroy();
  ReleaseInstance(this);
}

// Prepares the web view, starts the SDK, scales the ad canvas, builds the feed address and pins
// both banner rectangles to the chosen screen edge. It sends no feed request and loads no ad;
// RequestCustomBanner and SetupAdmob do that later.
void AdController::Setup() {
  // The designer's choice has two values, so only the Top and Bottom cases below can follow from
  // it.
  _adPosition = _customAdPosition == CustomAdPosition::Top ? runtime::AdPosition::Top : runtime::AdPosition::Bottom;
  SetupWebView();
  if (OnMobile()) InitializeAds();
  UpdateAdCanvasScalar();
  // RequestCustomBanner reads this stored address, and an empty one makes it send nothing, so it
  // has to be filled before the age gate calls that method.
  _feedURL = GetFeedURL();
  runtime::Vec2 anchor = _bannerAnchorPivotCenter;
  switch (_adPosition) {
    case runtime::AdPosition::Top:
      anchor = _bannerAnchorPivotTop;
      break;
    case runtime::AdPosition::Bottom:
      anchor = _bannerAnchorPivotBottom;
      break;
    case runtime::AdPosition::TopLeft:
      anchor = _bannerAnchorPivotTopLeft;
      break;
    case runtime::AdPosition::TopRight:
      anchor = _bannerAnchorPivotTopRight;
      break;
    case runtime::AdPosition::BottomLeft:
      anchor = _bannerAnchorPivotBottomLeft;
      break;
    case runtime::AdPosition::BottomRight:
      anchor = _bannerAnchorPivotBottomRight;
      break;
    case runtime::AdPosition::Center:
      break;
  }
  for (runtime::RectTransform* rect :
       {_customBannerAdvertisementRectTransform.Get(), _noWifiBannerAdvertisementRectTransform.Get()}) {
    if (rect == nullptr) continue;
    // Both anchors and the pivot get the same point, so the rectangle keeps its size and hangs
    // from that point. For Top this is (0.5, 1): the middle of its upper edge is tied to the
    // middle of the parent's upper edge.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
  }
}

void AdController::InitializeAds() {
  runtime::MobileAds* ads = Ads();
  // One start at a time: a second call while the first is unanswered, or after it succeeded, does
  // nothing. RetryInitialization clears only the finished flag, so it cannot overlap a start that
  // is still running.
  if (ads == nullptr || _isInitializing || _isInitialized) return;
  // Raised before Initialize is called, so that a callback arriving during the call itself would
  // still find the flag set and clear it for good.
  _isInitializing = true;
  // Nothing about the player is known yet: the SDK starts under the child-directed settings.
  ApplyRequestConfiguration();
  std::weak_ptr<bool> alive = alive_;
  ads->Initialize([this, alive](const runtime::InitializationStatus* status) {
    // The expired test comes first because lock() on an expired pointer gives null, which must not
    // be dereferenced. The other SDK callbacks in this class open with the same test.
    if (alive.expired() || !*alive.lock()) return;
    _isInitializing = false;
    // A null status means the start failed. Both flags are then false, which is the state in which
    // Update counts down to another attempt.
    if (status != nullptr) {
      _isInitialized = true;
    } else {
      Debug::LogError("Google Mobile Ads initialization failed.");
    }
  });
}

void AdController::RetryInitialization() {
  if (!OnMobile()) return;
  _isInitialized = false;
  InitializeAds();
}

// Runs the retry clock only while the SDK is neither started nor starting. With an interval of 1
// and frames of 0.25 seconds, the timer goes 0.75, 0.5, 0.25, 0 and the fourth frame retries.
void AdController::Update() {
  if (_isInitialized || _isInitializing) return;
  // Scaled time: a paused game does not keep knocking on the SDK.
  _retryTimer -= runtime::Time::DeltaTime();
  if (_retryTimer > 0) return;
  RetryInitialization();
  // Refilled straight after the attempt. The clock stands still while that attempt is unanswered,
  // so a late failure is still followed by a full interval.
  _retryTimer = _retryInterval;
}

void AdController::LateUpdate() { FollowBannerRectangle(); }

void AdController::UpdateAdCanvasScalar() {
  // The scaler is searched for once and kept; the search runs again only when the handle no longer
  // leads to a live component.
  if (!_advertismentCanvasScaler)
    _advertismentCanvasScaler = Object().GetComponentInChildren<runtime::CanvasScaler>(true);
  runtime::CanvasScaler* scaler = _advertismentCanvasScaler.Get();
  if (scaler == nullptr) return;
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  const float dpi = platform != nullptr ? platform->Device().Dpi() : 160.0f;
  // 160 dpi is the density at which one layout unit equals one pixel, so a 480 dpi screen gets a
  // factor of 3. With no platform the factor is 1.
  scaler->SetScaleFactor(dpi / 160.0f);
}

runtime::RequestConfiguration AdController::RequestConfigurationFor(AgeRangeType ageRange) {
  using Tag = runtime::RequestConfiguration::Tag;
  using Rating = runtime::RequestConfiguration::MaxAdContentRating;
  runtime::RequestConfiguration configuration;
  // Only a clear answer of older than thirteen leaves the child-directed tag unset. The
  // under-age-of-consent tag is set in both branches, so for this group the difference lies in
  // that one tag and the rating, T instead of G.
  if (ageRange == AgeRangeType::OlderThanThirteen) {
    configuration.tagForUnderAgeOfConsent = Tag::True;
    configuration.maxAdContentRating = Rating::T;
  } else {
    // An unanswered gate is treated as a child.
    configuration.tagForChildDirectedTreatment = Tag::True;
    configuration.tagForUnderAgeOfConsent = Tag::True;
    configuration.maxAdContentRating = Rating::G;
  }
  return configuration;
}

// Reads the age range afresh at each call. The request methods call it just before they load, so
// an ad asked for after the age gate was answered carries the new settings and not those from
// start-up.
void AdController::ApplyRequestConfiguration() {
  if (runtime::MobileAds* ads = Ads()) ads->SetRequestConfiguration(RequestConfigurationFor(CurrentAgeRange()));
}

// ---- requests ------------------------------------------------------------------------------------------------

void AdController::RequestBanner() {
  runtime::MobileAds* ads = Ads();
  if (ads == nullptr) return;
  // A second set-up must not leave the first banner on screen with nothing holding it.
  if (_bannerView) {
    _bannerView->Destroy();
    _bannerView.reset();
  }
  // The new view has loaded nothing yet, so the state of the previous one must not carry over.
  _bannerViewIsLoaded = false;
  _bannerView = ads->CreateBanner(_androidAdmobBannerId, runtime::AdSize{}, _adPosition);
  std::weak_ptr<bool> alive = alive_;
  // The handler is added before LoadAd, so a load that finishes quickly is not missed.
  _bannerView->OnBannerAdLoaded.Add([this, alive] {
    if (!alive.expired() && *alive.lock()) _bannerViewIsLoaded = true;
  });
  ApplyRequestConfiguration();
  _bannerView->LoadAd(runtime::AdRequest{});
  // The banner is requested early but kept out of sight; DisplayBanner shows it when its turn
  // comes.
  _bannerView->Hide();
}

void AdController::RequestInterstitial() {
  runtime::MobileAds* ads = Ads();
  if (ads == nullptr) return;
  ApplyRequestConfiguration();
  std::weak_ptr<bool> alive = alive_;
  runtime::InterstitialAd::Load(
      *ads, _androidAdmobInterstitialId, runtime::AdRequest{},
      [this, alive](std::shared_ptr<runtime::InterstitialAd> ad, const runtime::AdError* error) {
        if (alive.expired() || !*alive.lock()) return;
        if (error != nullptr) {
          // The previously held ad, if there is one, stays in _interstitialAd after a failed load;
          // only a successful load replaces it.
          Debug::Log("Interstitial ad failed to load with error: " + error->message);
          return;
        }
        if (!ad) {
          Debug::Log("Interstitial ad failed to load.");
          return;
        }
        Debug::Log("Interstitial ad loaded.");
        // This member keeps the ad alive until it is shown. The handlers below capture this and
        // the flag but not the ad, since an ad holding a handler that holds the ad would never be
        // freed.
        _interstitialAd = ad;
        ad->OnAdFullScreenContentClosed.Add([this, alive] {
          if (alive.expired() || !*alive.lock()) return;
          // An interstitial can be shown once, so closing it starts loading the next, which then
          // has the whole spacing time to arrive.
          RequestInterstitial();
          RestoreAudio();
          ResumeAfterInterstitial();
        });
        // An ad that never opened must not leave the game silent or stopped.
        ad->OnAdFullScreenContentFailed.Add([this, alive](const runtime::AdError&) {
          if (alive.expired() || !*alive.lock()) return;
          RequestInterstitial();
          RestoreAudio();
          ResumeAfterInterstitial();
        });
      });
}

// Works like RequestInterstitial, with two differences: the audio may be left to the game-over
// screen, and no time scale is given back because DisplayRewardBasedVideo does not stop it.
void AdController::RequestRewardBasedVideo() {
  runtime::MobileAds* ads = Ads();
  if (ads == nullptr) return;
  ApplyRequestConfiguration();
  std::weak_ptr<bool> alive = alive_;
  runtime::RewardedAd::Load(*ads, _androidAdmobRewardBasedVideoId, runtime::AdRequest{},
                            [this, alive](std::shared_ptr<runtime::RewardedAd> ad, const runtime::AdError* error) {
                              if (alive.expired() || !*alive.lock()) return;
                              if (error != nullptr) {
                                Debug::Log("Rewarded ad failed to load with error: " + error->message);
                                return;
                              }
                              if (!ad) {
                                Debug::Log("Rewarded ad failed to load.");
                                return;
                              }
                              Debug::Log("Rewarded ad loaded.");
                              _rewardBasedVideoAd = ad;
                              ad->OnAdFullScreenContentClosed.Add([this, alive] {
                                if (alive.expired() || !*alive.lock()) return;
                                // Closing pays nothing. The coins come only from the reward
                                // callback passed to Show, so a video closed before the reward is
                                // earned just restores the sound and loads the next one.
                                RestoreAudioUnlessGameOver();
                                RequestRewardBasedVideo();
                              });
                              ad->OnAdFullScreenContentFailed.Add([this, alive](const runtime::AdError&) {
                                if (alive.expired() || !*alive.lock()) return;
                                RestoreAudioUnlessGameOver();
                                RequestRewardBasedVideo();
                              });
                            });
}

// Loads the ad kinds that are switched on. Each kind is tested here first, because the display and
// hide methods log an error or do nothing for a kind that is off.
void AdController::SetupAdmob() {
  if (_admobBannerAd) {
    RequestBanner();
    HideBanner();
  }
  if (_admobInterstitialAd) {
    RequestInterstitial();
    HideInterstitial();
  }
  if (_admobRewardBasedVideoAd) RequestRewardBasedVideo();
}

// ---- banners -------------------------------------------------------------------------------------------------

void AdController::DisplayBanner() {
  if (!_admobBannerAd) {
    Debug::LogError("AdController Error - Must enable admob banner ad.");
    return;
  }
  if (!InternetReachable()) {
    SetActive(_noWifiBannerAdvertisementGameObject, true);
    return;
  }
  SetActive(_noWifiBannerAdvertisementGameObject, false);
  if (_customAdInitialized) {
    ShowCustomBanner();
    return;
  }
  // The flag starts false and is raised only by a feed answer of "admob", so a loaded AdMob banner
  // alone is not enough to be shown.
  if (_displayAdmobBannerAd && _bannerView) {
    _bannerView->Show();
    return;
  }
  SetActive(_noWifiBannerAdvertisementGameObject, true);
}

// Takes down all three banners, since the one on show depends on what DisplayBanner found at the
// time. Hiding one that is not showing is expected here.
void AdController::HideBanner() {
  if (!_admobBannerAd) return;
  SetActive(_noWifiBannerAdvertisementGameObject, false);
  if (_customAdInitialized) {
    HideCustomBanner();
    _customAdDisplaying = false;
  }
  if (_bannerView) _bannerView->Hide();
}

// Unlike HideBanner this does not stop at the banner switch: the no-connection and house banners
// are hidden even when AdMob banners are turned off.
void AdController::HideAllAds() {
  SetActive(_noWifiBannerAdvertisementGameObject, false);
  if (_customAdInitialized) HideCustomBanner();
  if (_admobBannerAd && _bannerView) _bannerView->Hide();
}

void AdController::NoWifiBannerAdClicked() {
  // Children never leave the game through an ad.
  if (CurrentAgeRange() != AgeRangeType::OlderThanThirteen) return;
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return;
  const std::string address = platform->GetSettings().GetString("links.advertiser_url");
  // With no advertiser address in the settings a tap does nothing.
  if (address.empty()) return;
  platform->App().OpenUrl(address);
}

// ---- full-screen ads -----------------------------------------------------------------------------------------

void AdController::DisplayInterstitial() {
  if (!_admobInterstitialAd) {
    Debug::LogError("AdController Error - Must enable admob interstitial ad.");
    return;
  }
  if (!_interstitialReady) return;
  // The spacing is used up before the ad is checked, so a call that finds no ad or no connection
  // also starts the wait. With the default of 120, further calls are ignored for two minutes.
  _interstitialReady = false;
  spacingRoutine_ = StartRoutine(InterstitialSpacing(_secondsUntilNextInterstitial));
  if (_interstitialAd && InternetReachable() && _interstitialAd->CanShowAd()) {
    // Silenced before Show, so the game's sound does not play under the ad. The closed and failed
    // handlers each bring it back.
    SilenceAudio();
    // It opens as the player leaves the game-over screen: the round or menu behind it waits for it to close.
    if (!pausedForInterstitial_) {
      pausedForInterstitial_ = true;
      // Read before the scale is set to 0, and only when no pause is held. A second reading during
      // the pause would store 0, and the game would stay stopped after the ad closed.
      timeScaleBeforeInterstitial_ = runtime::Time::TimeScale();
      runtime::Time::SetTimeScale(0);
    }
    _interstitialAd->Show();
  }
}

void AdController::ResumeAfterInterstitial() {
  // Without a pause of its own this leaves the time scale alone, so a stale stored value cannot
  // overwrite one set elsewhere.
  if (!pausedForInterstitial_) return;
  pausedForInterstitial_ = false;
  runtime::Time::SetTimeScale(timeScaleBeforeInterstitial_);
}

runtime::Routine AdController::InterstitialSpacing(float seconds) {
  co_await runtime::WaitSeconds{seconds};
  _interstitialReady = true;
}

// Touches no ad: it only reports that interstitials are switched off. A shown interstitial ends
// through its closed or failed event.
void AdController::HideInterstitial() {
  if (!_admobInterstitialAd) Debug::LogError("AdController Error - Must enable admob interstitial ad.");
}

bool AdController::IsRewardBasedVideoAdLoaded() const {
  // Holding an ad is not enough, as one that was already shown or has gone stale is still held
  // until a new load replaces it; CanShowAd tells them apart.
  return _rewardBasedVideoAd != nullptr && _rewardBasedVideoAd->CanShowAd();
}

// Each way this can fail for the player has its own message on the UI, and a missing UI only drops
// the message. The connection is tested first, so an offline player is told about the connection
// and not about a missing ad.
void AdController::DisplayRewardBasedVideo() {
  if (!_admobRewardBasedVideoAd) {
    Debug::LogError("AdController Error - Must enable admob reward based video ad.");
    return;
  }
  UIController* ui = UIController::Instance();
  UIInfo* info = ui != nullptr ? ui->GetUIInfo() : nullptr;
  if (!InternetReachable()) {
    if (info != nullptr) info->FailedInternetConnection();
    return;
  }
  if (!IsRewardBasedVideoAdLoaded()) {
    Debug::LogError("No ad");
    if (info != nullptr) info->FailedToLoadRewardBasedVideoAd();
    return;
  }
  SilenceAudio();
  std::weak_ptr<bool> alive = alive_;
  // Runs when the reward is earned, not when the video closes. The amount is read at that moment,
  // so a change made through the setter while the video plays still counts.
  _rewardBasedVideoAd->Show([this, alive](const runtime::Reward&) {
    if (alive.expired() || !*alive.lock()) return;
    // The SDK's own amount is ignored: the game pays what its designers set.
    StartRoutine(PayReward(_admobRewardBasedVideoRewardAmount));
  });
}

// Waits half a second before adding the coins. The game controller is looked up after the wait,
// because it may have gone in the meantime.
runtime::Routine AdController::PayReward(int32_t amount) {
  co_await runtime::WaitSeconds{0.5};
  if (GameController* gameController = GameController::Instance()) gameController->AddCoin(amount, 0.25f);
}

void AdController::CheckInternetConnectionAndRequest() {
  if (!InternetReachable()) return;
  // Replaces an ad that is held but can no longer be shown. One that can still be shown is kept,
  // so repeated calls do not load ads without need.
  if (_admobInterstitialAd && _interstitialAd && !_interstitialAd->CanShowAd()) RequestInterstitial();
  if (_admobRewardBasedVideoAd && _rewardBasedVideoAd && !_rewardBasedVideoAd->CanShowAd()) {
    RequestRewardBasedVideo();
  }
}

FAIRWAY_REGISTER_COMPONENT(AdController);

}  // namespace game
