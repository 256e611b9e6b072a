// The screen stack: its top, `ActiveUI`, gates play together with the world state. Routes every screen
// request and the back key, owns the shared dimming background and the player-visibility rule.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ui/focus_pause.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/singleton.h"
#include "runtime/core/template_library.h"
#include "runtime/core/type_builder.h"

namespace runtime {
class Button;
class Canvas;
class CanvasScaler;
class RectTransform;
}  // namespace runtime

namespace game {

class CoinContainer;
class UICredits;
class UIConfirm;
class UIGame;
class UIGameOver;
class UIInfo;
class UIMainMenu;
class UIOptions;
class UIPanel;
class UIPause;
class UIPrivacyController;
class UIShop;
class UITutorial;

class UIController : public runtime::Component, public runtime::Singleton<UIController> {
 public:
  FAIRWAY_ENUM(UIType, Display = 0, Game = 1, Privacy = 2, MainMenu = 3, Options = 4, Credits = 5, Shop = 6,
               Mission = 7, Pause = 8, GameOver = 9, Tutorial = 10, RateGame = 11, Confirm = 12, Info = 13);
  FAIRWAY_ENUM(FirstUIType, MainMenu = 0, Game = 1);
  FAIRWAY_ENUM(DeviceOrientationType, Portrait = 0, Landscape = 1);
  FAIRWAY_ENUM(HidePlayerOnUI, None = 0, Game = 1, Privacy = 2, MainMenu = 4, Options = 8, Credits = 16, Shop = 32,
               Mission = 64, Pause = 128, GameOver = 256, Tutorial = 512, Confirm = 1024, Info = 2048);

  UIController() { UsePhases(PhaseFlags::Update | PhaseFlags::LateUpdate); }
  ~UIController() override;
  static void Describe(runtime::TypeBuilder<UIController>& type);

  void PushUI(UIType type);
  void PopUI();

  void DisplayUIGame();
  void DisplayUIMainMenu();
  void DisplayUIOptions();
  void DisplayUICredits();
  void DisplayUIShop();
  void DisplayUIPause();
  void DisplayUIGameOver();
  void DisplayUITutorial();
  void DisplayUIConfirm();
  void DisplayUIInfo();
  // The back request: closes or answers whatever is on top.
  void UIHide();
  // The tutorial's own way out: closes it over the game even while hiding by request is switched off.
  void CloseUITutorial();

  void UIBackground();
  void SetUIBackgroundToPreviousUI();
  void RemoveUIBackgroundButtonListeners();

  void HideAllUI();
  void HideAllUIExceptFirstUI();
  void HideAllUIExceptFirstUIOnLaunch();
  void SetFirstUI(FirstUIType type) { _firstUI = type; }

  void EnableUIHide() { _uiHideEnabled = true; }
  void DisableUIHide() { _uiHideEnabled = false; }
  void EnableRewardBasedVideoAdPlus(bool enabled);

  void SetDeviceOrientation(DeviceOrientationType type);
  void SetCanvasScalerReferenceResolution(int32_t width, int32_t height);

  UIType ActiveUI() const { return _activeUI; }
  UIType PreviousUI() const { return _previousUI; }
  UIType PreviouslyUsedUI() const { return _previouslyUsedUI; }
  const std::vector<UIType>& UIStack() const { return _uiStack; }
  bool UIHideEnabled() const { return _uiHideEnabled; }
  FirstUIType FirstUI() const { return _firstUI; }
  DeviceOrientationType DeviceOrientation() const { return _deviceOrientationType; }
  bool RewardActive() const { return _rewardActive; }
  // Whether the rule last left the player shown.
  bool PlayerEnabled() const { return playerEnabled_; }
  runtime::Canvas* UICanvas() const { return _uiCanvas.Get(); }
  runtime::GameObject* UIBackgroundGO() const { return _uiBackgroundGO.Get(); }
  runtime::RectTransform* UIBackgroundRectTransform() const { return _uiBackgroundRectTransform.Get(); }
  game::CoinContainer* CoinContainer() const { return _coinContainer.Get(); }
  UIGame* GetUIGame() const { return _uiGame.Get(); }
  UIMainMenu* GetUIMainMenu() const { return _uiMainMenu.Get(); }
  UIOptions* GetUIOptions() const { return _uiOptions.Get(); }
  UICredits* GetUICredits() const { return _uiCredits.Get(); }
  UIShop* GetUIShop() const { return _uiShop.Get(); }
  UIPause* GetUIPause() const { return _uiPause.Get(); }
  UIGameOver* GetUIGameOver() const { return _uiGameOver.Get(); }
  UIConfirm* GetUIConfirm() const { return _uiConfirm.Get(); }
  UIInfo* GetUIInfo() const { return _uiInfo.Get(); }
  UIPrivacyController* GetUIPrivacyController() const { return _uiPrivacyController.Get(); }
  UITutorial* GetUITutorial() const { return _uiTutorial.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // What the controller knows of each screen; one row per UIType.
  struct Screen;
  static const Screen& ScreenOf(UIType type);
  UIPanel* PanelOf(UIType type) const;

  // Shows the player exactly when the screen's bit is clear; runs before a request checks its precondition.
  void ApplyPlayerRule(UIType type);
  // Options and credits open only from the main menu, which hides under them.
  void DisplayOverMainMenu(UIType type);
  // Pause and game over open only over the game, with the background.
  void DisplayOverGame(UIType type);
  void EnablePlayer(bool enabled);
  // Back and the background are ignored on the screens that must be answered.
  bool BackAllowedOnActiveUI() const;
  void CreateBackground();
  // The content of the panel on top, whose widgets keys and pads move between; null in play.
  runtime::GameObject* FocusRoot() const;
  void ShowFocusOnActiveUI();
  // A round in play when the window went to the background waits under the pause screen.
  void PauseForFocusLoss();

  runtime::Handle<runtime::Canvas> _uiCanvas;
  runtime::TemplateRef _uiBackgroundPrefab;
  runtime::ObjectHandle _uiBackgroundGO;
  runtime::Handle<runtime::RectTransform> _uiBackgroundRectTransform;
  runtime::Handle<game::CoinContainer> _coinContainer;
  DeviceOrientationType _deviceOrientationType = DeviceOrientationType::Portrait;
  std::vector<UIType> _uiStack;
  UIType _activeUI = UIType::Display;
  UIType _previousUI = UIType::Display;
  UIType _previouslyUsedUI = UIType::Display;
  bool _uiHideEnabled = true;
  bool _hideAllExceptFirstUIOnLaunch = true;
  FirstUIType _firstUI = FirstUIType::MainMenu;
  HidePlayerOnUI _hidePlayerOnUI = HidePlayerOnUI::None;
  runtime::Handle<UIGame> _uiGame;
  runtime::Handle<UIMainMenu> _uiMainMenu;
  runtime::Handle<UIOptions> _uiOptions;
  runtime::Handle<UICredits> _uiCredits;
  runtime::Handle<UIShop> _uiShop;
  runtime::Handle<UIPause> _uiPause;
  runtime::Handle<UIGameOver> _uiGameOver;
  runtime::Handle<UIConfirm> _uiConfirm;
  runtime::Handle<UIInfo> _uiInfo;
  runtime::Handle<UITutorial> _uiTutorial;
  runtime::Handle<UIPrivacyController> _uiPrivacyController;
  runtime::ObjectHandle _rewardBasedVideoAdCurrencyContainerGameObject;
  float _rewardedPlusTimer = 0;
  float _rewardedPlusInterval = 1;
  bool _rewardActive = false;
  bool playerEnabled_ = true;
  std::unique_ptr<FocusPause> focusPause_;
  // The player's state when the age gate was pushed over it.
  bool playerEnabledUnderPrivacy_ = true;
};

}  // namespace game

FAIRWAY_FLAGS(game::UIController::HidePlayerOnUI);
