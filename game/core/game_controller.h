// What belongs to the running game: play time, score and coins (kept in the save record), round counters,
// pause, vibration, the store links and the currency and build settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/shop/item_type.h"
#include "game/ui/ui_view_coin.h"
#include "game/ui/ui_view_score.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/sprite.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"

namespace game {

class GameController : public runtime::Component, public runtime::Singleton<GameController> {
 public:
  FAIRWAY_ENUM(BuildType, DebugBuild = 0, QABuild = 1, PublishBuild = 2);
  // The numbers are labels, not rates: SixtyFramesPerSecond is 2, so a value has to be mapped to a
  // frame rate before it is used as one.
  FAIRWAY_ENUM(TargetFrameRateType, Uncapped = 0, ThirtyFramesPerSecond = 1, SixtyFramesPerSecond = 2);
  FAIRWAY_ENUM(CurrencyColorType, MatchCurrencyTextColor = 0, SetToColor = 1);
  FAIRWAY_ENUM(CurrencyRewardVideoAdRewardAmountType, MatchShopItemTypePrice = 0, SetToAmount = 1);

  // Update is the one phase asked for here; Awake, Start and OnDestroy are overridden without
  // being named.
  GameController() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<GameController>& type);

  // Only while the round is being played; saturates instead of overflowing. Not saved by itself.
  void AddScore(int32_t amount, float duration);
  // In every state; a negative amount stores 0. Not saved by itself.
  void SetScore(int32_t amount, float duration);
  // Every coin change is saved at once; the purse saturates and never goes below 0 through a removal or a set.
  void AddCoin(int32_t amount, float duration);
  void RemoveCoin(int32_t amount, float duration);
  void SetCoin(int32_t amount, float duration);

  void SetGamePlayTime(float seconds) { _gamePlayTime = seconds; }
  void ResetGameCounters();
  void IncrementGamePlayCounter() { ++_gamePlayCounter; }
  void IncrementGameOverCounter() { ++_gameOverCounter; }
  void PauseGame();
  void ResumeGame();
  void Vibrate();
  void RateGame();
  // The editor's buttons, here for scripts: a missing store link is logged as the build error it will become,
  // a link or an ad unit name is copied to the clipboard.
  void TestAndroidURL();
  void TestIOSURL();
  void AdMobBannerName();
  void AdMobInterstitialName();
  void AdMobRewardedVideoName();
  bool CheckInternetAvailability() const;
  // "1,234,567": digit groups of three with a comma, no decimals.
  static std::string NumberToStringCommaNumber(int64_t number);

  int32_t GamePlayCounter() const { return _gamePlayCounter; }
  int32_t GameOverCounter() const { return _gameOverCounter; }
  float GamePlayTime() const { return _gamePlayTime; }
  runtime::GameObject* DebugControllerGameObject() const { return _debugControllerGameObject.Get(); }
  runtime::GameObject* CustomTrackingControllerGameObject() const { return _customTrackingControllerGameObject.Get(); }
  const std::string& CurrencyName() const { return _currencyName; }
  const std::string& CurrencyNamePlural() const { return _currencyNamePlural; }
  CurrencyColorType CurrentCurrencyColorType() const { return _currencyColorType; }
  runtime::Color CurrencyColor() const { return _currencyColor; }
  runtime::Image* CurrencySprite() const { return _currencySprite.Get(); }
  runtime::Label* CurrencyColorText() const { return _currencyColorText.Get(); }
  const runtime::AssetRef<runtime::Sprite>& DefaultIconSprite() const { return _defaultIconSprite; }
  void SetDefaultIcon(const runtime::AssetRef<runtime::Sprite>& sprite) { _defaultIconSprite = sprite; }
  // For scripts and bindings: the sprite by its asset path; a path that does not load keeps the icon and logs.
  void SetDefaultIconPath(const std::string& spritePath);
  CurrencyRewardVideoAdRewardAmountType CurrentCurrencyRewardVideoAdRewardAmountType() const {
    return _currencyRewardVideoAdRewardAmountType;
  }
  ItemType CurrencyRewardVideoAdShopItemType() const { return _currencyRewardVideoAdShopItemType; }
  int32_t CurrencyRewardVideoAdRewardAmount() const { return _currencyRewardVideoAdRewardAmount; }
  // What a round pays besides the bushes' coins: per ball sunk and per fever started (0 pays nothing).
  int32_t CoinsPerSunkBall() const { return _coinsPerSunkBall; }
  int32_t CoinsPerFever() const { return _coinsPerFever; }
  runtime::Color RewardColor() const { return _rewardColor; }
  runtime::Color WarningColor() const { return _warningColor; }
  BuildType Build() const { return _buildType; }
  void SetBuild(BuildType build) { _buildType = build; }
  int64_t AppleID() const { return _appleID; }
  const std::string& AndroidURL() const { return _androidURL; }
  void SetAndroidURL(std::string url) { _androidURL = std::move(url); }
  const std::string& IOSURL() const { return _iOSURL; }
  void SetIOSURL(std::string url) { _iOSURL = std::move(url); }
  TargetFrameRateType TargetFrameRate() const { return _targetFrameRate; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowScore(float duration);
  void ShowCoin(float duration);
  static void TestURL(const std::string& url, const char* missing);
  static void CopyToClipboard(const std::string& text);

  runtime::ObjectHandle _debugControllerGameObject;
  runtime::ObjectHandle _customTrackingControllerGameObject;
  runtime::Handle<UIViewCoin> _uiViewCoin;
  runtime::Handle<UIViewScore> _uiViewScore;
  TargetFrameRateType _targetFrameRate = TargetFrameRateType::SixtyFramesPerSecond;
  bool _multiTouchEnabled = true;
  int32_t _gamePlayCounter = 0;
  int32_t _gameOverCounter = 0;
  float _gamePlayTime = 0;
  bool _useGamePlayTimeAsScore = false;
  runtime::Handle<runtime::Image> _currencySprite;
  std::string _currencyName;
  std::string _currencyNamePlural;
  CurrencyColorType _currencyColorType = CurrencyColorType::MatchCurrencyTextColor;
  runtime::Handle<runtime::Label> _currencyColorText;
  CurrencyRewardVideoAdRewardAmountType _currencyRewardVideoAdRewardAmountType =
      CurrencyRewardVideoAdRewardAmountType::MatchShopItemTypePrice;
  ItemType _currencyRewardVideoAdShopItemType = ItemType::Birthday;
  int32_t _currencyRewardVideoAdRewardAmount = 25;
  int32_t _coinsPerSunkBall = 0;
  int32_t _coinsPerFever = 0;
  runtime::Color _currencyColor = runtime::Color::White();
  runtime::Color _rewardColor = runtime::Color::White();
  runtime::Color _warningColor = runtime::Color::White();
  BuildType _buildType = BuildType::DebugBuild;
  runtime::AssetRef<runtime::Sprite> _defaultIconSprite;
  int64_t _appleID = 0;
  std::string _androidURL;
  std::string _iOSURL;
};

}  // namespace game
