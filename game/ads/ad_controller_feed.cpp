// The house-banner half of the ad controller: the encrypted feed request, its answer, and the web view that
// shows the banner's HTML over its rectangle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/ads/ad_controller.h"
#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/util/screen_frame.h"
#include "runtime/core/game_object.h"
#include "runtime/platform/app_services.h"
#include "runtime/platform/base64.h"
#include "runtime/platform/http_request.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/rijndael.h"
#include "runtime/platform/url_escape.h"
#include "runtime/sdk/sdk_system.h"
#include "runtime/sdk/web_view.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

// The text in braces is a slot: GetFeedURL puts the encrypted device description there. The same
// text must stand in kDataObject, or the slot is not found and goes out as it is.
constexpr const char* kFeedPathAndQuery = "/adb?d={dataobject}&p=u&size=320x50&type=1";
constexpr const char* kDataObject = "{dataobject}";
constexpr double kWebViewTransitionSeconds = 0.4;

bool PersonalDataSwitchedOff() {
  const SaveGameController* save = SaveGameController::Instance();
  // With no save controller the switch cannot be read and counts as not set.
  return save != nullptr && save->SaveGameData().CCPAComplianceEnabled;
}

bool YoungerThanThirteen() {
  const UIPrivacyController* privacy = UIPrivacyController::Instance();
  // Only an explicit child's answer gives true. None gives false here, whereas
  // RequestConfigurationFor groups it with children, so the two tests cannot be swapped.
  return privacy != nullptr && privacy->AgeRange() == AgeRangeType::YoungerThanThirteen;
}

std::string ToLower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Switches the banner object on while its rectangle is found and measured, and off again at the
// end. A repeated call keeps the existing view and rectangle.
void AdController::SetupWebView() {
  runtime::GameObject* banner = _customBannerAdvertisementGameObject.Get();
  if (banner != nullptr) {
    banner->SetActive(true);
    if (!_customBannerAdvertisementRectTransform) {
      _customBannerAdvertisementRectTransform = banner->GetComponent<runtime::RectTransform>();
    }
  }
  if (runtime::SdkSystem* sdk = runtime::SdkSystem::Current(); sdk != nullptr && !_customBannerAdvertisementWebView) {
    _customBannerAdvertisementWebView = sdk->CreateWebView();
  }
  if (_customBannerAdvertisementWebView) {
    FollowBannerRectangle();
    ApplyWebViewSwitches();
    // The view stays disabled until ShowCustomBanner enables it.
    _customBannerAdvertisementWebView->SetEnabled(false);
  }
  if (banner != nullptr) banner->SetActive(false);
}

// The view must exist; both callers test for it first. GetSwitches returns a reference, so these
// assignments change the view's own settings.
void AdController::ApplyWebViewSwitches() {
  runtime::WebView::Switches& switches = _customBannerAdvertisementWebView->GetSwitches();
  switches.horizontalScrollBar = false;
  switches.verticalScrollBar = false;
  switches.httpAuthPopups = false;
  switches.longPressCallout = false;
  switches.bouncing = false;
  switches.userResizing = false;
  switches.dragInteraction = false;
  switches.hardwareBackButton = false;
  switches.openLinksExternally = true;
}

void AdController::FollowBannerRectangle() {
  runtime::WebView* view = _customBannerAdvertisementWebView.get();
  const runtime::RectTransform* rect = _customBannerAdvertisementRectTransform.Get();
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  // Runs every LateUpdate, so a missing view, rectangle or platform simply leaves the last frame
  // in place.
  if (view == nullptr || rect == nullptr || platform == nullptr) return;
  const runtime::PixelRect frame = ScreenFrame::Of(*rect, platform->Device().GetScreen().height);
  // The second argument is the pixel scale: a 320 dpi screen gives 2.
  view->SetFrame(frame, platform->Device().Dpi() / 160.0f);
}

std::string AdController::GetQueryStringParameter() const {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  // Keeps the five-field shape with the last four empty: an id of 7 gives "7||||".
  if (platform == nullptr) return std::to_string(_androidOrbiselId) + "||||";
  const std::vector<std::string> addresses = platform->Network().DeviceIpv4Addresses();
  // When the device reports several addresses the last is used; with none the field is empty but
  // its separators remain, so later fields do not shift.
  const std::string ipv4 = addresses.empty() ? std::string() : addresses.back();
  return std::to_string(_androidOrbiselId) + "|" + ToLower(runtime::AppInfo::ProductName()) + "|" + ipv4 + "|" +
         platform->Device().Model() + "|" + platform->Device().UniqueId();
}

std::string AdController::EncryptAes(const std::string& text) const {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return {};
  // The key is used as the raw characters of the setting, so it must be 32 characters long, while
  // the IV is stored as Base64 and measured after decoding.
  const std::string key = platform->GetSettings().GetString("feed.key");
  const auto iv = runtime::Base64::Decode(platform->GetSettings().GetString("feed.iv_base64"));
  // The service decrypts with a 32-byte key and one 32-byte block of IV; anything else cannot be understood.
  if (key.size() != 32 || !iv || iv->size() != 32) return {};
  const std::vector<uint8_t> keyBytes(key.begin(), key.end());
  const std::vector<uint8_t> plain(text.begin(), text.end());
  // The cipher works on whole 32-byte blocks, so 40 bytes of text are filled up with zeros to 64,
  // which Base64 turns into 88 characters.
  const auto cipher = runtime::Rijndael::EncryptCbcZeroPadding(keyBytes, *iv, plain);
  if (!cipher) return {};
  return runtime::Base64::Encode(*cipher);
}

std::string AdController::GetFeedURL() {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return {};
  // Filled once. On a later call the slot has already been replaced, so the search below finds
  // nothing and the first address is returned unchanged.
  if (_feedBaseURL.empty()) {
    std::string base = platform->GetSettings().GetString("feed.base_url");
    // An empty setting (the shipped one) or anything but a web address sends nothing anywhere.
    if (base.empty() || !runtime::AppServices::IsWebUrl(base)) return {};
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Trailing slashes were removed because the path begins with one; otherwise the address would
    // contain a double slash.
    _feedBaseURL = base + kFeedPathAndQuery;
  }
  const std::string encrypted = EncryptAes(GetQueryStringParameter());
  if (encrypted.empty()) return {};
  // Base64 text can hold "+", "/" and "=", which have their own meaning in a query, so it is
  // escaped before it goes in.
  const std::string escaped = runtime::UrlEscape::Form(encrypted);
  // Each search resumes behind the inserted text, so the replacement is never scanned and the loop
  // must end.
  for (size_t at = _feedBaseURL.find(kDataObject); at != std::string::npos;
       at = _feedBaseURL.find(kDataObject, at + escaped.size())) {
    _feedBaseURL.replace(at, std::string_view(kDataObject).size(), escaped);
  }
  return _feedBaseURL;
}

void AdController::RequestCustomBanner() {
  if (feedRequested_) return;
  // Set before the address is tested, so a call that sends nothing also counts as the run's one
  // request.
  feedRequested_ = true;
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr || _feedURL.empty()) return;
  feedRoutine_ = StartRoutine(RequestFeed(platform->Http().Get(_feedURL)));
}

// The request is taken by value, so the routine's own copy of the pointer keeps it alive across
// the frames it waits.
runtime::Routine AdController::RequestFeed(std::shared_ptr<runtime::HttpRequest> request) {
  // A plain loop: a lambda made inside a co_await operand is destroyed twice by g++ 12.
  while (!request->Done()) co_await runtime::NextFrame{};
  HandleFeedAnswer(*request);
}

void AdController::HandleFeedAnswer(const runtime::HttpRequest& request) {
  // The audience is tested again here because the player may have changed the answer or the switch
  // while the request was under way.
  if (YoungerThanThirteen() || PersonalDataSwitchedOff() ||
      request.GetResult() != runtime::HttpRequest::Result::Success || request.StatusCode() != 200) {
    _customAdInitialized = false;
    return;
  }
  const std::optional<CustomAdData> answer = CustomAdData::FromAnswer(request.Body());
  if (!answer) return;
  if (SaveGameController* save = SaveGameController::Instance()) {
    // Saved for whatever action came, before it is acted on, so an unknown one is recorded too.
    save->SaveGameData().AdAction = answer->Action;
    save->SaveGame();
  }
  const std::string& action = answer->Action;
  if (action == "normal" || action == "backfill" || action == "error") {
    if (answer->Body.empty() || !_customBannerAdvertisementWebView) {
      _customAdInitialized = false;
      return;
    }
    runtime::WebView& view = *_customBannerAdvertisementWebView;
    // A page the view refuses (too large or nested too deep to lay out in a frame) leaves the house banner
    // off, so the no-connection banner shows in its place.
    if (!view.LoadHtml(answer->Body, "")) {
      _customAdInitialized = false;
      return;
    }
    // The layout may have moved since set-up, so the view is placed again before it is made ready
    // out of sight.
    FollowBannerRectangle();
    view.GetSwitches().overviewLoading = false;
    ApplyWebViewSwitches();
    view.Hide(false, false, kWebViewTransitionSeconds);
    _customAdInitialized = true;
    CustomBannerPrivacyCheck();
    return;
  }
  if (action == "admob") {
    // Opens the AdMob branch of DisplayBanner. Nothing is shown here; the next DisplayBanner call
    // does that.
    _displayAdmobBannerAd = true;
    return;
  }
  // An action not known here leaves the house banner off.
  _customAdInitialized = false;
}

// Clears only the flag, so the next DisplayBanner passes over the house banner; a page already
// loaded stays in the view.
void AdController::CustomBannerPrivacyCheck() {
  if (YoungerThanThirteen() || PersonalDataSwitchedOff()) _customAdInitialized = false;
}

void AdController::ShowCustomBanner() {
  if (runtime::GameObject* banner = _customBannerAdvertisementGameObject.Get()) banner->SetActive(true);
  if (runtime::WebView* view = _customBannerAdvertisementWebView.get()) {
    // Enabled and placed before Show, so the banner appears over its current rectangle and not
    // where it was last seen.
    view->SetEnabled(true);
    FollowBannerRectangle();
    view->Show(false, false, kWebViewTransitionSeconds);
  }
  _customAdDisplaying = true;
}

// Undoes ShowCustomBanner in reverse: the view is hidden while still enabled, then disabled, and
// its object is switched off last.
void AdController::HideCustomBanner() {
  if (runtime::WebView* view = _customBannerAdvertisementWebView.get()) {
    view->Hide(false, false, kWebViewTransitionSeconds);
    view->SetEnabled(false);
  }
  if (runtime::GameObject* banner = _customBannerAdvertisementGameObject.Get()) banner->SetActive(false);
}

}  // namespace game
