// The age gate's question, its answer and what applying the answer starts.
#include "game/privacy/ui_privacy_controller.h"

#include "game/ads/ad_controller.h"
#include "game/ads/custom_tracking_controller.h"
#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/diagnostics/debug.h"
#include "game/privacy/game_object_disabled_on_under_age.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_options.h"
#include "game/util/screen_frame.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/platform/app_info.h"
#include "runtime/platform/app_services.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/text_file.h"
#include "runtime/sdk/sdk_system.h"
#include "runtime/sdk/web_view.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/toggle.h"

namespace game {
namespace {

// Beside the save: the install ping went out from this data folder.
constexpr std::string_view kInstallPingFile = "InstallPing.dat";

}  // namespace

// Asks for the player's age range when none is known, stores the answer in the save and starts the
// game according to it. Awake loads an earlier answer and Start calls DisplayPrivacy, which either
// goes straight to SetupScene and OpenFirstScreen or shows the gate and waits for Submit. Submit
// runs the same two steps, closing the gate in between. _ageRangeType drives these choices, while
// the personal-data choice lives in the save as CCPAComplianceEnabled. The policy page is a side
// path that changes neither.
void UIPrivacyController::Describe(runtime::TypeBuilder<UIPrivacyController>& type) {
  type.Field("_portraitContainerGameObject", &UIPrivacyController::_portraitContainerGameObject)
      .Field("_portraitProductNameText", &UIPrivacyController::_portraitProductNameText)
      .Field("_portraitPersonalDataToggle", &UIPrivacyController::_portraitPersonalDataToggle)
      .Field("_debugAgeRangeType", &UIPrivacyController::_debugAgeRangeType)
      .Field("_privacyPolicyGameObject", &UIPrivacyController::_privacyPolicyGameObject)
      .Field("_privacyPolicyPageRectTransform", &UIPrivacyController::_privacyPolicyPageRectTransform)
      .Field("_privacyPolicyPage", &UIPrivacyController::_privacyPolicyPage)
      .Property("AgeRange", &UIPrivacyController::AgeRange)
      .Property("DebugAgeRangeType", &UIPrivacyController::DebugAgeRangeType)
      .Property("PrivacyPolicyDisplaying", &UIPrivacyController::PrivacyPolicyDisplaying)
      .Operation("DisplayPrivacy", &UIPrivacyController::DisplayPrivacy)
      .Operation("HidePrivacy", &UIPrivacyController::HidePrivacy)
      .Operation("SubmitPrivacyUnderThirteen", &UIPrivacyController::SubmitPrivacyUnderThirteen)
      .Operation("SubmitPrivacyOverThirteen", &UIPrivacyController::SubmitPrivacyOverThirteen)
      .Operation("SwitchCCPACompliance", &UIPrivacyController::SwitchCCPACompliance)
      .Operation("CorvanePrivacyPolicyURL", &UIPrivacyController::CorvanePrivacyPolicyURL)
      .Operation("HidePrivacyPolicy", &UIPrivacyController::HidePrivacyPolicy)
      .Operation("SetDebugAgeRangeType", &UIPrivacyController::SetDebugAgeRangeType);
}

void UIPrivacyController::Awake() {
  // The first instance to wake keeps the handle; Start returns early on any later one, so a
  // duplicate never opens a second gate.
  if (!instance_) instance_ = runtime::Handle<UIPrivacyController>(this);
  if (runtime::GameObject* panel = _portraitContainerGameObject.Get()) panel->SetActive(false);
  if (runtime::GameObject* policy = _privacyPolicyGameObject.Get()) policy->SetActive(false);
  if (AudioController* audio = AudioController::Instance()) audio->StopAudio();
  if (const SaveGameController* save = SaveGameController::Instance()) {
    _ageRangeType = save->SaveGameData().AgeRangeType;
  }
  const GameController* gameController = GameController::Instance();
  // This must come after the save is read, because in a debug build the configured range replaces
  // the saved one. With None configured there, the gate asks at every start even though an answer
  // was saved.
  if (gameController != nullptr && gameController->Build() == GameController::BuildType::DebugBuild) {
    _ageRangeType = _debugAgeRangeType;
  }
}

void UIPrivacyController::OnDestroy() {
  // A duplicate being destroyed leaves the handle of the real instance alone.
  if (instance_.Get() == this) instance_.Reset();
}

void UIPrivacyController::Start() {
  if (instance_.Get() != this) return;
  // Sound begun since Awake is silenced again; the music starts in SetupScene, once the age range
  // is known.
  if (AudioController* audio = AudioController::Instance()) audio->StopAudio();
  DisplayPrivacy();
}

void UIPrivacyController::DisplayPrivacy() {
  // A known answer skips the gate, but SetupScene still has to run on this path, since the ads,
  // the hidden markers and the music are set up at each launch and not stored.
  if (_ageRangeType != AgeRangeType::None) {
    SetupScene();
    OpenFirstScreen();
    return;
  }
  if (runtime::GameObject* panel = _portraitContainerGameObject.Get()) panel->SetActive(true);
  if (UIController* ui = UIController::Instance()) ui->PushUI(UIController::UIType::Privacy);
  SetupPrivacy();
}

// Brings the question to its starting state: no answer, toggle on, flag off. The toggle is set
// without notifying listeners, so the flag is written directly to agree with it.
void UIPrivacyController::SetupPrivacy() {
  _ageRangeType = AgeRangeType::None;
  if (runtime::Label* label = _portraitProductNameText.Get()) label->SetText(runtime::AppInfo::ProductName());
  if (runtime::Toggle* toggle = _portraitPersonalDataToggle.Get()) toggle->SetIsOnWithoutNotify(true);
  if (SaveGameController* save = SaveGameController::Instance()) save->SaveGameData().CCPAComplianceEnabled = false;
}

void UIPrivacyController::SwitchCCPACompliance() {
  const runtime::Toggle* toggle = _portraitPersonalDataToggle.Get();
  SaveGameController* save = SaveGameController::Instance();
  if (toggle == nullptr || save == nullptr) return;
  // The flag is the inverse of the toggle. Switching the toggle off makes IsOn false and the flag
  // true, and SetupScene then skips RequestCustomBanner. Only the save data in memory changes
  // here; Submit's SaveGame call writes it out.
  save->SaveGameData().CCPAComplianceEnabled = !toggle->IsOn();
}

void UIPrivacyController::SubmitPrivacyUnderThirteen() { Submit(AgeRangeType::YoungerThanThirteen); }

void UIPrivacyController::SubmitPrivacyOverThirteen() { Submit(AgeRangeType::OlderThanThirteen); }

void UIPrivacyController::Submit(AgeRangeType answer) {
  // The buttons only mean something while the gate asks.
  UIController* ui = UIController::Instance();
  // A second tap that arrives after HidePrivacy has popped the gate neither overwrites the saved
  // answer nor runs SetupScene again.
  if (ui == nullptr || ui->ActiveUI() != UIController::UIType::Privacy) return;
  _ageRangeType = answer;
  if (SaveGameController* save = SaveGameController::Instance()) {
    save->SaveGameData().AgeRangeType = answer;
    save->SaveGame();
  }
  // The order matters. SetupScene reads the answer set above, and HidePrivacy must pop the gate
  // before OpenFirstScreen shows a screen, or the pop would act on that new screen instead.
  SetupScene();
  HidePrivacy();
  OpenFirstScreen();
}

// PopUI is called without checking what is active, so this expects the gate to be the current UI.
// The policy page is closed along with it, so that its web view does not stay over the first
// screen.
void UIPrivacyController::HidePrivacy() {
  if (UIController* ui = UIController::Instance()) ui->PopUI();
  if (runtime::GameObject* panel = _portraitContainerGameObject.Get()) panel->SetActive(false);
  HidePrivacyPolicy();
}

void UIPrivacyController::OpenFirstScreen() {
  UIController* ui = UIController::Instance();
  if (ui == nullptr) return;
  // Any first UI other than Game leads to the main menu.
  if (ui->FirstUI() == UIController::FirstUIType::Game) {
    ui->DisplayUIGame();
  } else {
    ui->DisplayUIMainMenu();
  }
}

// Applies the answer held in _ageRangeType, for a returning player as well as a new one. Both
// branches set up the ads and run the banner's privacy check; only OlderThanThirteen goes on to
// the custom banner request and the install ping.
void UIPrivacyController::SetupScene() {
  AdController* ads = AdController::Instance();
  const SaveGameController* save = SaveGameController::Instance();
  const bool personalDataOff = save != nullptr && save->SaveGameData().CCPAComplianceEnabled;
  if (_ageRangeType == AgeRangeType::OlderThanThirteen) {
    if (ads != nullptr) {
      ads->SetupAdmob();
      ads->CustomBannerPrivacyCheck();
      // The device description goes out only now, and only for a player who allowed it.
      if (!personalDataOff) ads->RequestCustomBanner();
    }
    PingInstallOnce();
  } else {
    if (_ageRangeType == AgeRangeType::YoungerThanThirteen) {
      for (GameObjectDisabledOnUnderAge* marker :
           runtime::Engine::Current().FindObjectsOfType<GameObjectDisabledOnUnderAge>(true)) {
        marker->DisabledOnUnderAge();
      }
    }
    if (ads != nullptr) {
      ads->SetupAdmob();
      ads->CustomBannerPrivacyCheck();
    }
  }
  // The options are refreshed only after the ads and the age-dependent objects have been settled.
  if (UIController* ui = UIController::Instance()) {
    if (UIOptions* options = ui->GetUIOptions()) options->UpdateGameUI();
  }
  if (AudioController* audio = AudioController::Instance()) {
    audio->StopBackgroundMusic();
    audio->PlayBackgroundMusic();
  }
}

// Sends the ping at most once per install as far as the two records can tell: either the save's
// flag or the marker file is enough to stop it. Without a save controller nothing is sent.
void UIPrivacyController::PingInstallOnce() {
  SaveGameController* save = SaveGameController::Instance();
  if (save == nullptr || save->SaveGameData().FirstInstallAndroid) return;
  // The save cannot always keep the flag (a tampered save is never written again), so a file of its own beside
  // the save keeps "sent" as well.
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  // Without platform services the path stays empty, the file is neither looked up nor written, and
  // the save's flag alone remembers the ping.
  const std::string marker = platform != nullptr ? platform->GetDataFolder().File(kInstallPingFile) : std::string();
  if (!marker.empty() && runtime::TextFile::Exists(marker)) return;
  const GameController* gameController = GameController::Instance();
  const runtime::GameObject* trackingObject =
      gameController != nullptr ? gameController->CustomTrackingControllerGameObject() : nullptr;
  CustomTrackingController* tracking = CustomTrackingController::Instance();
  if (trackingObject == nullptr || !trackingObject->ActiveInHierarchy() || tracking == nullptr) return;
  // The flag means "sent": it is set only when a request went out, and kept at once.
  if (!tracking->PingEndPoint()) return;
  save->SaveGameData().FirstInstallAndroid = true;
  save->SaveGame();
  if (!marker.empty()) {
    if (const runtime::Result kept = runtime::TextFile::WriteAtomic(marker, "sent\n"); !kept) {
      Debug::LogWarning("UIPrivacyController: the install ping is not remembered outside the save: " + kept.error);
    }
  }
}

void UIPrivacyController::CorvanePrivacyPolicyURL() {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  const std::string hosted = platform != nullptr ? platform->GetSettings().GetString("links.privacy_url") : "";
  // A non-empty address can only have come from a non-null platform, which is why the call below
  // needs no null check.
  if (!hosted.empty() && runtime::AppServices::IsWebUrl(hosted)) {
    platform->App().OpenUrl(hosted);
    return;
  }
  if (!hosted.empty()) {
    Debug::LogWarning("UIPrivacyController: links.privacy_url is no http(s) address; showing the game's own policy");
  }
  ShowOwnPolicyPage();
}

// Returns true once the page is on show. Whatever could stop it is checked before the holder is
// activated, so a failure leaves the screen as it was.
bool UIPrivacyController::ShowOwnPolicyPage() {
  runtime::GameObject* holder = _privacyPolicyGameObject.Get();
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  runtime::SdkSystem* sdk = runtime::SdkSystem::Current();
  if (holder == nullptr || platform == nullptr || sdk == nullptr) return false;
  auto page = runtime::Assets::ReadText(_privacyPolicyPage);
  if (!page) {
    Debug::LogError("UIPrivacyController: the privacy policy page cannot be read: " + page.error);
    return false;
  }
  holder->SetActive(true);
  // The view is created on first use and kept; HidePrivacyPolicy only hides and disables it, so
  // opening the page again reuses it.
  if (!_privacyPolicyWebView) _privacyPolicyWebView = sdk->CreateWebView();
  runtime::WebView& view = *_privacyPolicyWebView;
  // Links on the page leave the game for the browser; the page itself never navigates.
  view.GetSwitches().openLinksExternally = true;
  view.GetSwitches().hardwareBackButton = false;
  const runtime::RectTransform* rect = _privacyPolicyPageRectTransform.Get();
  // The holder's own rectangle stands in when no page rectangle is assigned; with neither, the
  // view keeps the frame it has.
  if (rect == nullptr) rect = holder->GetComponent<runtime::RectTransform>();
  if (rect != nullptr) {
    // The second argument is a scale taken from the screen density: 320 dpi gives 2.0 and 480 dpi
    // gives 3.0.
    view.SetFrame(ScreenFrame::Of(*rect, platform->Device().GetScreen().height), platform->Device().Dpi() / 160.0f);
  }
  view.LoadHtml(*page, "");
  view.SetEnabled(true);
  view.Show();
  return true;
}

// Works in any state: before the page was ever opened there is no view, and only the holder is
// switched off.
void UIPrivacyController::HidePrivacyPolicy() {
  if (_privacyPolicyWebView) {
    _privacyPolicyWebView->Hide();
    _privacyPolicyWebView->SetEnabled(false);
  }
  if (runtime::GameObject* holder = _privacyPolicyGameObject.Get()) holder->SetActive(false);
}

bool UIPrivacyController::PrivacyPolicyDisplaying() const {
  // False until the page is first opened, and false again after HidePrivacyPolicy, although the
  // view object still exists then.
  return _privacyPolicyWebView && _privacyPolicyWebView->Visible() && _privacyPolicyWebView->Enabled();
}

FAIRWAY_REGISTER_COMPONENT(UIPrivacyController);

}  // namespace game
