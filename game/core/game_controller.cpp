// Score, coins, play time and the device-facing actions of the game controller.
#include "game/core/game_controller.h"

#include <limits>

#include "game/audio/audio_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/store_links.h"
#include "game/core/world_controller.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/application.h"
#include "runtime/core/engine.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/platform/app_info.h"
#include "runtime/platform/platform_services.h"

namespace game {
namespace {

// Changes score and coins in the save controller's record, while play time and the round counters
// live in the component itself. A change is written to the record first and the matching view is
// refreshed after it, with only a duration passed along. Coin changes also request a save; score
// changes do not. Awake finds the views and settles the store addresses that the link methods read
// later. The device actions go through the platform services and do nothing when there are none.
int32_t Saturate(int64_t value) {
  // The sum arrives in 64 bits, so 2147483647 plus 1 is still 2147483648 here and is held at
  // 2147483647 instead of wrapping to a negative number.
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// Null while no save controller exists, so each caller has to test the result before touching
// score, coins or the vibration choice.
SaveGameData* Record() {
  SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? &save->SaveGameData() : nullptr;
}

// Coins are saved in the frame they change; a burst of them is one write at the end of it.
void Save() {
  if (SaveGameController* save = SaveGameController::Instance()) save->RequestSave();
}

}  // namespace

// The strings are the names under which members are exposed, and they need not match the C++
// names: "SetDefaultIcon" runs SetDefaultIconPath. Each Range call belongs to the field named just
// before it, so keep the pairs together when inserting a field.
void GameController::Describe(runtime::TypeBuilder<GameController>& type) {
  type.Field("_debugControllerGameObject", &GameController::_debugControllerGameObject)
      .Field("_customTrackingControllerGameObject", &GameController::_customTrackingControllerGameObject)
      .Field("_targetFrameRate", &GameController::_targetFrameRate)
      .Field("_multiTouchEnabled", &GameController::_multiTouchEnabled)
      .Field("_useGamePlayTimeAsScore", &GameController::_useGamePlayTimeAsScore)
      .Field("_currencySprite", &GameController::_currencySprite)
      .Field("_currencyName", &GameController::_currencyName)
      .Field("_currencyNamePlural", &GameController::_currencyNamePlural)
      .Field("_currencyColorType", &GameController::_currencyColorType)
      .Field("_currencyColorText", &GameController::_currencyColorText)
      .Field("_currencyColor", &GameController::_currencyColor)
      .Field("_currencyRewardVideoAdRewardAmountType", &GameController::_currencyRewardVideoAdRewardAmountType)
      .Field("_currencyRewardVideoAdShopItemType", &GameController::_currencyRewardVideoAdShopItemType)
      .Field("_currencyRewardVideoAdRewardAmount", &GameController::_currencyRewardVideoAdRewardAmount)
      .Field("_coinsPerSunkBall", &GameController::_coinsPerSunkBall)
      .Range(0, 1000)
      .Field("_coinsPerFever", &GameController::_coinsPerFever)
      .Range(0, 1000)
      .Field("_rewardColor", &GameController::_rewardColor)
      .Field("_warningColor", &GameController::_warningColor)
      .Field("_buildType", &GameController::_buildType)
      .Field("_defaultIconSprite", &GameController::_defaultIconSprite)
      .Field("_appleID", &GameController::_appleID)
      .Field("_androidURL", &GameController::_androidURL)
      .Field("_iOSURL", &GameController::_iOSURL)
      .Property("GamePlayCounter", &GameController::GamePlayCounter)
      .Property("GameOverCounter", &GameController::GameOverCounter)
      .Property("GamePlayTime", &GameController::GamePlayTime)
      .Property("Build", &GameController::Build)
      .Operation("AddScore", &GameController::AddScore)
      .Operation("SetScore", &GameController::SetScore)
      .Operation("AddCoin", &GameController::AddCoin)
      .Operation("RemoveCoin", &GameController::RemoveCoin)
      .Operation("SetCoin", &GameController::SetCoin)
      .Operation("SetGamePlayTime", &GameController::SetGamePlayTime)
      .Operation("ResetGameCounters", &GameController::ResetGameCounters)
      .Operation("IncrementGamePlayCounter", &GameController::IncrementGamePlayCounter)
      .Operation("IncrementGameOverCounter", &GameController::IncrementGameOverCounter)
      .Operation("PauseGame", &GameController::PauseGame)
      .Operation("ResumeGame", &GameController::ResumeGame)
      .Operation("Vibrate", &GameController::Vibrate)
      .Operation("RateGame", &GameController::RateGame)
      .Operation("SetDefaultIcon", &GameController::SetDefaultIconPath)
      .Operation("TestAndroidURL", &GameController::TestAndroidURL)
      .Operation("TestIOSURL", &GameController::TestIOSURL)
      .Operation("AdMobBannerName", &GameController::AdMobBannerName)
      .Operation("AdMobInterstitialName", &GameController::AdMobInterstitialName)
      .Operation("AdMobRewardedVideoName", &GameController::AdMobRewardedVideoName);
}

void GameController::Awake() {
  // A controller that fails to claim the instance stops here: its view handles stay empty and its
  // store addresses stay as the scene set them.
  if (!ClaimInstance(this)) return;
  runtime::Engine& engine = runtime::Engine::Current();
  _uiViewCoin = engine.FindObjectOfType<UIViewCoin>(true);
  _uiViewScore = engine.FindObjectOfType<UIViewScore>(true);
  // The store pages are settings, so a build can point at its own listing; the scene's values stand in for them.
  _appleID = StoreLinks::ClampAppleId(_appleID);
  const auto* platform = runtime::PlatformServices::CurrentOrNull();
  const runtime::Settings* settings = platform != nullptr ? &platform->GetSettings() : nullptr;
  // The result replaces the field itself, so RateGame and the two address tests all work with the
  // same effective address and need not look at the settings again.
  _androidURL = StoreLinks::Effective(
      _androidURL, settings != nullptr ? settings->GetString(StoreLinks::kAndroidSetting) : std::string());
  _iOSURL = StoreLinks::Effective(_iOSURL,
                                  settings != nullptr ? settings->GetString(StoreLinks::kIOSSetting) : std::string());
}

void GameController::Start() {
  switch (_targetFrameRate) {
    case TargetFrameRateType::ThirtyFramesPerSecond:
      runtime::Application::SetTargetFrameRate(30);
      runtime::Application::SetVSyncCount(2);
      break;
    case TargetFrameRateType::SixtyFramesPerSecond:
      runtime::Application::SetTargetFrameRate(60);
      runtime::Application::SetVSyncCount(0);
      break;
    // Uncapped leaves both the frame rate and the sync count as they already are; it does not
    // clear an earlier cap.
    case TargetFrameRateType::Uncapped:
      break;
  }
  runtime::Input::SetMultiTouchEnabled(_multiTouchEnabled);
}

void GameController::OnDestroy() { ReleaseInstance(this); }

void GameController::Update() {
  WorldController* world = WorldController::Instance();
  // Play time grows only while the world reports a running game, so menus and the game over screen
  // add nothing to it.
  if (world == nullptr || !world->GamePlaying()) return;
  _gamePlayTime += runtime::Time::DeltaTime();
  // The cast drops the fraction, so 12.9 seconds scores 12. This runs every frame of play and
  // overwrites the score, so in this mode points from AddScore last only until the next update.
  if (_useGamePlayTimeAsScore) SetScore(static_cast<int32_t>(_gamePlayTime), 0);
}

void GameController::AddScore(int32_t amount, float duration) {
  WorldController* world = WorldController::Instance();
  SaveGameData* record = Record();
  // Outside a running game the points are dropped and the view is not refreshed either.
  if (world == nullptr || !world->GamePlaying() || record == nullptr) return;
  record->Score = Saturate(static_cast<int64_t>(record->Score) + amount);
  ShowScore(duration);
}

// Unlike AddScore this works whether or not a game is running, which lets the score be set between
// rounds. Negative amounts become 0.
void GameController::SetScore(int32_t amount, float duration) {
  if (SaveGameData* record = Record()) record->Score = amount < 0 ? 0 : amount;
  ShowScore(duration);
}

void GameController::AddCoin(int32_t amount, float duration) {
  // The addition is done in 64 bits before Saturate narrows it; adding two int32_t values directly
  // could overflow first.
  if (SaveGameData* record = Record()) record->Coin = Saturate(static_cast<int64_t>(record->Coin) + amount);
  Save();
  ShowCoin(duration);
}

// Taking more than the player holds empties the balance: 30 coins less 50 is -20, stored as 0. The
// shortfall is not reported, so a caller that must refuse a purchase has to compare the balance
// beforehand.
void GameController::RemoveCoin(int32_t amount, float duration) {
  if (SaveGameData* record = Record()) {
    const int64_t left = static_cast<int64_t>(record->Coin) - amount;
    // The upper limit matters too, since removing a negative amount raises the balance.
    record->Coin = left < 0 ? 0 : Saturate(left);
  }
  Save();
  ShowCoin(duration);
}

void GameController::SetCoin(int32_t amount, float duration) {
  if (SaveGameData* record = Record()) record->Coin = amount < 0 ? 0 : amount;
  Save();
  ShowCoin(duration);
}

void GameController::ShowScore(float duration) {
  // The handle gives null when there is no view; the record has already changed by then, so only
  // the display is skipped.
  if (UIViewScore* view = _uiViewScore.Get()) view->UpdateScoreText(duration);
}

void GameController::ShowCoin(float duration) {
  if (UIViewCoin* view = _uiViewCoin.Get()) view->UpdateCoinText(duration);
}

// Clears the two counters only; the accumulated play time keeps its value and is set through
// SetGamePlayTime.
void GameController::ResetGameCounters() {
  _gamePlayCounter = 0;
  _gameOverCounter = 0;
}

void GameController::PauseGame() { runtime::Time::SetTimeScale(0); }

// Sets the scale to 1 whatever it was before the pause. Pauses do not nest, so one call ends any
// number of PauseGame calls.
void GameController::ResumeGame() { runtime::Time::SetTimeScale(1); }

void GameController::Vibrate() {
  const SaveGameData* record = Record();
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  // The player's choice lives in the save record, so without a record the device stays still.
  if (record == nullptr || !record->VibrateEnabled || platform == nullptr) return;
  platform->App().Vibrate();
}

void GameController::RateGame() {
  // The click sounds before the platform is checked, so the button is heard even where no store
  // page opens.
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  if (platform == nullptr) return;
  if (platform->GetAppInfo().IsAndroid()) {
    platform->App().OpenUrl(_androidURL);
  } else if (platform->GetAppInfo().IsIos()) {
    // The suffix starts with "&", so the address must already carry a query part for it to extend.
    // Platforms other than Android and iOS open nothing.
    platform->App().OpenUrl(_iOSURL + "&action=write-review");
  }
}

void GameController::SetDefaultIconPath(const std::string& spritePath) {
  // Loading into a local first means a bad path leaves the current icon untouched; path and sprite
  // are then replaced together.
  auto sprite = runtime::LoadAsset<runtime::Sprite>(spritePath);
  if (!sprite) {
    Debug::LogWarning("GameController: the default icon " + spritePath + " does not load; the icon is kept");
    return;
  }
  _defaultIconSprite = runtime::AssetRef<runtime::Sprite>{spritePath, std::move(*sprite)};
}

void GameController::TestAndroidURL() { TestURL(_androidURL, StoreLinks::kAndroidMissing); }

void GameController::TestIOSURL() { TestURL(_iOSURL, StoreLinks::kIOSMissing); }

// Puts the address on the clipboard instead of opening it. When it is empty, the given message is
// logged as an error and the clipboard keeps its content.
void GameController::TestURL(const std::string& url, const char* missing) {
  if (url.empty()) {
    Debug::LogError(missing);
    return;
  }
  CopyToClipboard(url);
}

void GameController::AdMobBannerName() {
  CopyToClipboard(StoreLinks::AdUnitName(runtime::AppInfo::ProductName(), "_Android_Banner"));
}

void GameController::AdMobInterstitialName() {
  CopyToClipboard(StoreLinks::AdUnitName(runtime::AppInfo::ProductName(), "_Android_Interstitial"));
}

void GameController::AdMobRewardedVideoName() {
  CopyToClipboard(StoreLinks::AdUnitName(runtime::AppInfo::ProductName(), "_Android_RewardedVideo"));
}

void GameController::CopyToClipboard(const std::string& text) {
  // Without platform services the text is dropped silently.
  if (auto* platform = runtime::PlatformServices::CurrentOrNull()) platform->App().SetClipboard(text);
}

bool GameController::CheckInternetAvailability() const {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  // No platform counts as online, so callers are held back only when a network service says it is
  // unreachable.
  return platform == nullptr || platform->Network().IsReachable();
}

// Groups the digits in threes from the right, independent of any locale: -1234567 becomes
// "-1,234,567".
std::string GameController::NumberToStringCommaNumber(int64_t number) {
  const bool negative = number < 0;
  // Through unsigned so the smallest value has a magnitude too.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  // Room for the digits, the separators and a sign, so the string does not grow while it is
  // filled.
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: with 7 digits that
    // is before index 1 (6 left) and index 4 (3 left). The test for i > 0 keeps "123" from
    // starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

FAIRWAY_REGISTER_COMPONENT(GameController);

}  // namespace game
