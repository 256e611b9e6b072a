// The screen stack, the screen requests, the back key, the shared background and the plus button.
#include "game/ui/ui_controller.h"

#include "game/ads/ad_controller.h"
#include "game/audio/audio_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/diagnostics/debug.h"
#include "game/player/player_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/shop/ui_shop.h"
#include "game/tutorial/ui_tutorial.h"
#include "game/ui/coin_container.h"
#include "game/ui/focus_pause.h"
#include "game/ui/ui_confirm.h"
#include "game/ui/ui_credits.h"
#include "game/ui/ui_game.h"
#include "game/ui/ui_game_over.h"
#include "game/ui/ui_info.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_options.h"
#include "game/ui/ui_pause.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/input/key_bindings.h"
#include "runtime/platform/platform_services.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/canvas_scaler.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

// Turns screen requests into hide and display calls, judged against the active screen, which is
// the top of a stack of UIType values. A request that does not fit that screen is dropped, mostly
// with a log line. Per-screen rules sit in one table, read when keys, background taps and closing
// dialogs are handled. Awake creates the shared background and pushes the base entry, and Start
// then shows the first panel. Update turns keys and focus loss into requests, while LateUpdate
// moves the key focus and runs the plus button's countdown.
constexpr const char* kDisplayRefused = "The display for this UI is not implemented yet...";
constexpr const char* kHideRefused = "The hide for this UI is not implemented yet...";
constexpr const char* kBackgroundRefused = "The UI background previous UI is not implemented yet...";
constexpr const char* kBackgroundName = "UI Background";

void Click() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
}

// Without platform services the answer is no, so the back key keeps working in such a scene.
bool IsIos() {
  runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull();
  return platform != nullptr && platform->GetAppInfo().IsIos();
}

// A hacked save makes Start raise the info notice and makes Update ignore the back and pause keys.
// No save controller counts as not hacked.
bool SaveHacked() {
  SaveGameController* save = SaveGameController::Instance();
  return save != nullptr && save->Hacked();
}

}  // namespace

// One row of rules per screen. The table fills these members by position and ends with three bools
// in a row, so a member added or moved here means changing every row: Pause's "false, true, true"
// reads as no back, keeps the background, can hold it.
struct UIController::Screen {
  UIType type;
  // The screen's component, or null for a screen the game does not have yet.
  runtime::Component* (*component)(const UIController&);
  // The bit looked up in _hidePlayerOnUI by ApplyPlayerRule; when it is set there, the golfer is
  // switched off on this screen.
  HidePlayerOnUI hidePlayer;
  // Back and the background close it; screens that must be answered ignore both.
  bool backAllowed;
  // A dialog closed over it hands the background back instead of sending it away.
  bool keepsBackground;
  // It can hold the shared background when a dialog over it closes.
  bool holdsBackground;
};

// Finds the row by using the type's value as the index, so the row order must follow the
// enumeration.
const UIController::Screen& UIController::ScreenOf(UIType type) {
  using C = runtime::Component*;
  using H = HidePlayerOnUI;
  // The lambdas capture nothing, which lets them become plain function pointers and the table a
  // compile-time constant. Each takes the controller as an argument and reads the handle when
  // called, so the table holds no pointer to a screen.
  static constexpr Screen kScreens[] = {
      {UIType::Display, nullptr, H::None, true, false, true},
      {UIType::Game, [](const UIController& ui) -> C { return ui._uiGame.Get(); }, H::Game, true, false, true},
      {UIType::Privacy, [](const UIController& ui) -> C { return ui._uiPrivacyController.Get(); }, H::Privacy, true,
       false, false},
      {UIType::MainMenu, [](const UIController& ui) -> C { return ui._uiMainMenu.Get(); }, H::MainMenu, true, false,
       true},
      {UIType::Options, [](const UIController& ui) -> C { return ui._uiOptions.Get(); }, H::Options, true, false, true},
      {UIType::Credits, [](const UIController& ui) -> C { return ui._uiCredits.Get(); }, H::Credits, true, false, true},
      {UIType::Shop, [](const UIController& ui) -> C { return ui._uiShop.Get(); }, H::Shop, true, false, true},
      {UIType::Mission, nullptr, H::Mission, true, false, false},
      {UIType::Pause, [](const UIController& ui) -> C { return ui._uiPause.Get(); }, H::Pause, false, true, true},
      {UIType::GameOver, [](const UIController& ui) -> C { return ui._uiGameOver.Get(); }, H::GameOver, false, true,
       true},
      {UIType::Tutorial, [](const UIController& ui) -> C { return ui._uiTutorial.Get(); }, H::Tutorial, false, true,
       true},
      {UIType::RateGame, nullptr, H::None, false, true, false},
      {UIType::Confirm, [](const UIController& ui) -> C { return ui._uiConfirm.Get(); }, H::Confirm, true, false, true},
      {UIType::Info, [](const UIController& ui) -> C { return ui._uiInfo.Get(); }, H::Info, true, false, true},
  };
  // Compares each row's type with its position while compiling. Swapping the Shop and Mission
  // rows, for example, would stop the build instead of giving each screen the other's rules. It
  // checks the rows that are present, so a new UIType needs its row added by hand.
  constexpr auto inOrder = [] {
    for (size_t i = 0; i < std::size(kScreens); ++i) {
      if (static_cast<size_t>(kScreens[i].type) != i) return false;
    }
    return true;
  };
  static_assert(inOrder(), "one screen row per UIType, in the enumeration's order");
  // The cast to an unsigned type turns a negative value into a huge one, so the single comparison
  // below covers both ends of the range.
  const auto index = static_cast<size_t>(type);
  // A value outside the enumeration behaves as the base entry.
  return index < std::size(kScreens) ? kScreens[index] : kScreens[0];
}

// Null in three cases: the row has no component function, the scene left the handle unset, or the
// component is not a UIPanel. Callers have to test the result.
UIPanel* UIController::PanelOf(UIType type) const {
  const Screen& screen = ScreenOf(type);
  return screen.component != nullptr ? dynamic_cast<UIPanel*>(screen.component(*this)) : nullptr;
}

void UIController::Describe(runtime::TypeBuilder<UIController>& type) {
  type.Field("_uiBackgroundPrefab", &UIController::_uiBackgroundPrefab)
      .Field("_coinContainer", &UIController::_coinContainer)
      .Field("_deviceOrientationType", &UIController::_deviceOrientationType)
      .Field("_uiHideEnabled", &UIController::_uiHideEnabled)
      .Field("_hideAllExceptFirstUIOnLaunch", &UIController::_hideAllExceptFirstUIOnLaunch)
      .Field("_firstUI", &UIController::_firstUI)
      .Field("_hidePlayerOnUI", &UIController::_hidePlayerOnUI)
      .Field("_uiGame", &UIController::_uiGame)
      .Field("_uiMainMenu", &UIController::_uiMainMenu)
      .Field("_uiOptions", &UIController::_uiOptions)
      .Field("_uiCredits", &UIController::_uiCredits)
      .Field("_uiShop", &UIController::_uiShop)
      .Field("_uiPause", &UIController::_uiPause)
      .Field("_uiGameOver", &UIController::_uiGameOver)
      .Field("_uiConfirm", &UIController::_uiConfirm)
      .Field("_uiInfo", &UIController::_uiInfo)
      .Field("_uiTutorial", &UIController::_uiTutorial)
      .Field("_uiPrivacyController", &UIController::_uiPrivacyController)
      .Field("_rewardBasedVideoAdCurrencyContainerGameObject",
             &UIController::_rewardBasedVideoAdCurrencyContainerGameObject)
      .Field("_rewardedPlusTimer", &UIController::_rewardedPlusTimer)
      .Field("_rewardedPlusInterval", &UIController::_rewardedPlusInterval)
      .Min(0)
      .Property("ActiveUI", &UIController::ActiveUI)
      .Property("PreviousUI", &UIController::PreviousUI)
      .Property("PreviouslyUsedUI", &UIController::PreviouslyUsedUI)
      .Property("UIStack", &UIController::UIStack)
      .Property("UIHideEnabled", &UIController::UIHideEnabled)
      .Property("FirstUI", &UIController::FirstUI)
      .Property("DeviceOrientation", &UIController::DeviceOrientation)
      .Property("RewardActive", &UIController::RewardActive)
      .Property("PlayerEnabled", &UIController::PlayerEnabled)
      .Operation("PushUI", &UIController::PushUI)
      .Operation("PopUI", &UIController::PopUI)
      .Operation("DisplayUIGame", &UIController::DisplayUIGame)
      .Operation("DisplayUIMainMenu", &UIController::DisplayUIMainMenu)
      .Operation("DisplayUIOptions", &UIController::DisplayUIOptions)
      .Operation("DisplayUICredits", &UIController::DisplayUICredits)
      .Operation("DisplayUIShop", &UIController::DisplayUIShop)
      .Operation("DisplayUIPause", &UIController::DisplayUIPause)
      .Operation("DisplayUIGameOver", &UIController::DisplayUIGameOver)
      .Operation("DisplayUITutorial", &UIController::DisplayUITutorial)
      .Operation("DisplayUIConfirm", &UIController::DisplayUIConfirm)
      .Operation("DisplayUIInfo", &UIController::DisplayUIInfo)
      .Operation("UIHide", &UIController::UIHide)
      .Operation("UIBackground", &UIController::UIBackground)
      .Operation("SetUIBackgroundToPreviousUI", &UIController::SetUIBackgroundToPreviousUI)
      .Operation("RemoveUIBackgroundButtonListeners", &UIController::RemoveUIBackgroundButtonListeners)
      .Operation("HideAllUI", &UIController::HideAllUI)
      .Operation("HideAllUIExceptFirstUI", &UIController::HideAllUIExceptFirstUI)
      .Operation("HideAllUIExceptFirstUIOnLaunch", &UIController::HideAllUIExceptFirstUIOnLaunch)
      .Operation("SetFirstUI", &UIController::SetFirstUI)
      .Operation("EnableUIHide", &UIController::EnableUIHide)
      .Operation("DisableUIHide", &UIController::DisableUIHide)
      .Operation("EnableRewardBasedVideoAdPlus", &UIController::EnableRewardBasedVideoAdPlus)
      .Operation("SetDeviceOrientation", &UIController::SetDeviceOrientation)
      .Operation("SetCanvasScalerReferenceResolution", &UIController::SetCanvasScalerReferenceResolution);
}

void UIController::Awake() {
  // A controller that fails to claim the instance stops here, with no focus watcher, no background
  // and an empty stack. That is why Update tests focusPause_ before using it.
  if (!ClaimInstance(this)) return;
  focusPause_ = std::make_unique<FocusPause>();
  // Found before CreateBackground, which puts the background under this canvas.
  _uiCanvas = runtime::Handle<runtime::Canvas>(Object().GetComponentInChildren<runtime::Canvas>(true));
  CreateBackground();
  // The base entry at the bottom of the stack. DisplayUIGame and DisplayUIMainMenu accept it as a
  // starting point with nothing to hide.
  PushUI(UIType::Display);
}

void UIController::CreateBackground() {
  // A scene without the template (a test stand-in) simply has no background to lend.
  if (!_uiBackgroundPrefab) return;
  runtime::Canvas* canvas = _uiCanvas.Get();
  if (canvas == nullptr) {
    Debug::LogError("UIController Error - The shared background needs a canvas under the UI controller.");
    return;
  }
  runtime::Engine& engine = runtime::Engine::Current();
  // The copy is made from the engine's templates by the prefab's name and starts out as a child of
  // the canvas. Panels borrow it later by changing its parent.
  runtime::GameObject* background = runtime::SceneLoader::Instantiate(engine, engine.Scenes().Templates(),
                                                                      _uiBackgroundPrefab.name, &canvas->Object());
  if (background == nullptr) return;
  background->SetName(kBackgroundName);
  // First among the canvas's children, the same place it takes in a panel that borrows it.
  background->SetSiblingIndex(0);
  _uiBackgroundGO = background->Handle();
  _uiBackgroundRectTransform =
      runtime::Handle<runtime::RectTransform>(background->GetComponent<runtime::RectTransform>());
  if (runtime::Button* button = background->GetComponent<runtime::Button>()) {
    // Added once here, and it stays with the button whichever panel holds the background.
    // UIBackground looks up the active screen at the time of the tap, so no listener per screen is
    // needed.
    button->OnClick().AddListener([this](const runtime::Argument&) { UIBackground(); });
  } else {
    Debug::LogError("UIController: the background template has no button");
  }
}

void UIController::Start() {
  // Hiding comes before the hacked notice: HideAllUI goes through every animator it finds and
  // would take down a panel shown earlier.
  if (_hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
  if (SaveHacked()) {
    if (UIInfo* info = _uiInfo.Get()) info->Hacked();
  }
  // The plus is offered from launch. LateUpdate's countdown stays idle until a request for the
  // game, pause, game-over or tutorial screen clears _rewardActive.
  EnableRewardBasedVideoAdPlus(true);
}

// Defined here, where FocusPause is a complete type, because destroying the unique_ptr that holds
// it needs the full definition.
UIController::~UIController() = default;

void UIController::OnDestroy() { ReleaseInstance(this); }

void UIController::PushUI(UIType type) {
  // The age gate is shown by a bare push from the privacy controller, with no request to apply its player rule:
  // the rule is applied here, and what it replaced comes back when the gate is popped.
  if (type == UIType::Privacy) {
    // Saved before ApplyPlayerRule, which overwrites playerEnabled_.
    playerEnabledUnderPrivacy_ = playerEnabled_;
    ApplyPlayerRule(UIType::Privacy);
  }
  // The screen that was active becomes the previous one. From the stack Display, Game, pushing
  // Pause gives active Pause and previous Game. PopUI does not touch _previousUI, so after a pop
  // it can differ from the entry below the top.
  _previousUI = _activeUI;
  _uiStack.push_back(type);
  _activeUI = type;
}

void UIController::PopUI() {
  // Read before the pop changes _activeUI, since the golfer's state is given back last, when the
  // gate is off the stack.
  const bool privacyCloses = _activeUI == UIType::Privacy;
  _previouslyUsedUI = _activeUI;
  if (!_uiStack.empty()) _uiStack.pop_back();
  // An empty stack counts as the base entry, so one pop too many still leaves a valid active
  // screen.
  _activeUI = _uiStack.empty() ? UIType::Display : _uiStack.back();
  if (privacyCloses) EnablePlayer(playerEnabledUnderPrivacy_);
}

void UIController::EnablePlayer(bool enabled) {
  // Remembered even when no player exists, because PushUI saves this value for the time the age
  // gate is up.
  playerEnabled_ = enabled;
  if (PlayerController* player = PlayerController::Instance()) player->EnablePlayerController(enabled);
}

// A set bit means hidden, hence the negation. If the mask holds just Pause and Shop, a request for
// either switches the golfer off and a request for Game switches it on.
void UIController::ApplyPlayerRule(UIType type) {
  EnablePlayer(!runtime::HasFlag(_hidePlayerOnUI, ScreenOf(type).hidePlayer));
}

void UIController::DisplayUIGame() {
  Click();
  // Lets the countdown in LateUpdate run again the next time a menu screen is active.
  _rewardActive = false;
  ApplyPlayerRule(UIType::Game);
  UIGame* game = _uiGame.Get();
  if (game == nullptr) {
    Debug::Log(kDisplayRefused);
    return;
  }
  // The game screen can follow the round's end, the menu or the base entry; from elsewhere the
  // request is refused. Hide(true) also sends the shared background away, which the game-over card
  // was using.
  switch (_activeUI) {
    case UIType::GameOver:
      if (UIGameOver* over = _uiGameOver.Get()) over->Hide(true);
      game->Display(false);
      return;
    case UIType::MainMenu:
      if (UIMainMenu* menu = _uiMainMenu.Get()) menu->Hide(false);
      game->Display(false);
      return;
    case UIType::Display:
      game->Display(false);
      return;
    default:
      Debug::Log(kDisplayRefused);
  }
}

// The menu is reached in several ways, and the active screen decides what has to be hidden first.
// The Options branch plays the click, so UIConfirm can use it to close the dialog's answers
// without adding its own.
void UIController::DisplayUIMainMenu() {
  ApplyPlayerRule(UIType::MainMenu);
  UIMainMenu* menu = _uiMainMenu.Get();
  switch (_activeUI) {
    case UIType::Options:
      Click();
      if (UIOptions* options = _uiOptions.Get()) options->Hide(false);
      if (menu != nullptr) menu->Display(false);
      return;
    // At the base entry there is nothing to hide and no button was pressed on a screen, so no
    // click is played.
    case UIType::Display:
      if (menu != nullptr) menu->Display(false);
      return;
    case UIType::Pause:
    case UIType::GameOver:
      Click();
      // Hiding the panel also takes it off the stack, and the next test relies on that: _activeUI
      // is then the screen that lay beneath. With Display, Game, Tutorial, Pause on the stack,
      // Pause goes first, then Tutorial, then Game, and the menu is shown last.
      if (UIPanel* over = PanelOf(_activeUI)) over->Hide(true);
      // A tutorial round left from its pause screen is not finished: it comes again with the next round.
      if (_activeUI == UIType::Tutorial) {
        if (UITutorial* tutorial = _uiTutorial.Get()) {
          tutorial->Hide(false);
        } else {
          // With no tutorial panel to hide, its entry is taken off by hand, so the stack still
          // comes back to Game.
          PopUI();
        }
      }
      if (UIGame* game = _uiGame.Get()) game->Hide(false);
      if (menu != nullptr) menu->Display(false);
      return;
    // Ignored without a log line: the info dialog has to be closed first.
    case UIType::Info:
      return;
    default:
      Debug::Log(kDisplayRefused);
  }
}

void UIController::DisplayUIOptions() { DisplayOverMainMenu(UIType::Options); }

void UIController::DisplayUICredits() { DisplayOverMainMenu(UIType::Credits); }

// Options, credits and shop share this path and open from the main menu alone. PanelOf also gives
// null for a screen the scene left unset, and the request is then refused like one from the wrong
// screen.
void UIController::DisplayOverMainMenu(UIType type) {
  Click();
  ApplyPlayerRule(type);
  UIPanel* panel = PanelOf(type);
  if (_activeUI != UIType::MainMenu || panel == nullptr) {
    Debug::Log(kDisplayRefused);
    return;
  }
  // The menu is replaced, not covered. UIHide therefore has to display it again when one of these
  // screens closes.
  if (UIMainMenu* menu = _uiMainMenu.Get()) menu->Hide(false);
  panel->Display(false);
}

void UIController::DisplayUIShop() { DisplayOverMainMenu(UIType::Shop); }

void UIController::DisplayUIPause() { DisplayOverGame(UIType::Pause); }

void UIController::DisplayUIGameOver() { DisplayOverGame(UIType::GameOver); }

// Pause and game over lie on top of the round, so the game screen is not hidden and closing them
// uncovers it again.
void UIController::DisplayOverGame(UIType type) {
  Click();
  _rewardActive = false;
  ApplyPlayerRule(type);
  UIPanel* panel = PanelOf(type);
  // The tutorial's round can be paused too.
  const bool overTutorial = type == UIType::Pause && _activeUI == UIType::Tutorial;
  // Game over is refused above the tutorial, where just Pause is let through. CloseUITutorial asks
  // for it again once the tutorial is gone.
  if ((_activeUI != UIType::Game && !overTutorial) || panel == nullptr) {
    Debug::Log(kDisplayRefused);
    return;
  }
  panel->Display(true);
}

void UIController::DisplayUITutorial() {
  _rewardActive = false;
  ApplyPlayerRule(UIType::Tutorial);
  UITutorial* tutorial = _uiTutorial.Get();
  // Accepted over the game screen alone, which stays below and is active again when
  // CloseUITutorial is done.
  if (_activeUI != UIType::Game || tutorial == nullptr) {
    Debug::Log(kDisplayRefused);
    return;
  }
  tutorial->Display(true);
}

// Shows whatever question UIConfirm::Setup stored last, so Setup has to run first. No click is
// played here, because the question methods in UIConfirm have already played it.
void UIController::DisplayUIConfirm() {
  ApplyPlayerRule(UIType::Confirm);
  switch (_activeUI) {
    case UIType::Game:
    case UIType::MainMenu:
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission:
    case UIType::GameOver:
    case UIType::Pause:
      if (UIConfirm* confirm = _uiConfirm.Get()) {
        confirm->Display(true);
        return;
      }
      // An unset dialog leaves the switch and ends in the same log line as a screen that does not
      // allow questions.
      break;
    default:
      break;
  }
  Debug::Log(kDisplayRefused);
}

void UIController::DisplayUIInfo() {
  Click();
  ApplyPlayerRule(UIType::Info);
  switch (_activeUI) {
    case UIType::Display:
    case UIType::Game:
    case UIType::MainMenu:
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
    case UIType::Mission:
    case UIType::GameOver:
      if (UIInfo* info = _uiInfo.Get()) {
        info->Display(true);
        return;
      }
      break;
    // A question waiting for its answer is not covered by the info dialog; the request is dropped
    // without a log line.
    case UIType::Confirm:
      return;
    default:
      break;
  }
  Debug::Log(kDisplayRefused);
}

// The shared way to close the top screen, used by the back key, the pause key, the background and
// the rewarded-video answer. Where there is nothing to close it opens something instead: the pause
// screen during a round, the exit question on the main menu.
void UIController::UIHide() {
  // Tested before the click, so while hiding is disabled the call makes no sound either.
  if (!_uiHideEnabled) return;
  Click();
  switch (_activeUI) {
    case UIType::Game:
      if (UIPause* pause = _uiPause.Get()) pause->Display(true);
      return;
    case UIType::MainMenu:
      if (UIConfirm* confirm = _uiConfirm.Get()) confirm->QuitApplication();
      return;
    case UIType::Options:
    case UIType::Credits:
    case UIType::Shop:
      // The menu's rule is applied because that is the screen the player lands on, and these
      // screens had replaced it.
      ApplyPlayerRule(UIType::MainMenu);
      if (UIPanel* panel = PanelOf(_activeUI)) panel->Hide(false);
      if (UIMainMenu* menu = _uiMainMenu.Get()) menu->Display(false);
      return;
    case UIType::Pause:
      // Looks at the entry below the top: in Display, Game, Tutorial, Pause it is index 4 - 2 = 2,
      // the tutorial. _previousUI would not do, since after a leave-round question over the pause
      // screen is closed it names Pause itself. The size test comes first because the subtraction
      // is unsigned and would wrap on a shorter stack.
      ApplyPlayerRule(_uiStack.size() >= 2 && _uiStack[_uiStack.size() - 2] == UIType::Tutorial ? UIType::Tutorial
                                                                                                : UIType::Game);
      if (UIPause* pause = _uiPause.Get()) pause->Hide(true);
      return;
    case UIType::GameOver:
      // Closing the round's end this way means playing again.
      DisplayUIGame();
      return;
    case UIType::Tutorial:
      CloseUITutorial();
      return;
    case UIType::Confirm: {
      // Copied before the dialog is hidden, so the test after Hide still uses the screen the
      // question was asked from.
      const UIType previous = _previousUI;
      // Over Pause, keepsBackground is true, so Hide(false) leaves the background for the pause
      // screen. Over the main menu it is false and the background goes with the dialog. Info is
      // named separately because its row says false, though as a dialog it uses the background
      // too.
      const bool keep = ScreenOf(previous).keepsBackground || previous == UIType::Info;
      if (UIConfirm* confirm = _uiConfirm.Get()) confirm->Hide(!keep);
      // The bit itself, not its negation: a quirk the scene data is tuned against.
      if (previous == UIType::MainMenu) EnablePlayer(runtime::HasFlag(_hidePlayerOnUI, HidePlayerOnUI::Confirm));
      return;
    }
    case UIType::Info: {
      // The mirror of the Confirm case: an info dialog over a question must leave the question its
      // background.
      const bool keep = ScreenOf(_previousUI).keepsBackground || _previousUI == UIType::Confirm;
      if (UIInfo* info = _uiInfo.Get()) info->Hide(!keep);
      return;
    }
    default:
      Debug::Log(kHideRefused);
  }
}

void UIController::CloseUITutorial() {
  // Makes the call harmless when the tutorial is not on top, for instance while its round is
  // paused.
  if (_activeUI != UIType::Tutorial) return;
  ApplyPlayerRule(UIType::Game);
  if (UITutorial* tutorial = _uiTutorial.Get()) {
    tutorial->Hide(true);
  } else {
    // Without a panel to hide, the entry is popped here, so the check below still finds Game
    // active.
    PopUI();
  }
  // A round that ended under the tutorial had its game-over screen refused; it comes now, over the game screen it
  // belongs to. While the game-over entry still runs, its own event brings the screen.
  const WorldController* world = WorldController::Instance();
  // Each condition has its part: the round is over, its entry animation has finished, and the game
  // screen is on top, without which DisplayOverGame would refuse. DisplayUIGameOver then replaces
  // the Game player rule set above with its own.
  if (world != nullptr && world->CurrentGameState() == WorldController::GameStateType::GameOver &&
      !world->IsUIAnimating() && _activeUI == UIType::Game) {
    DisplayUIGameOver();
  }
}

bool UIController::BackAllowedOnActiveUI() const { return ScreenOf(_activeUI).backAllowed; }

// Pauses a running round when the application loses focus. A round already paused has Pause on top
// and is left alone, as are the menu screens.
void UIController::PauseForFocusLoss() {
  const WorldController* world = WorldController::Instance();
  if (world == nullptr || world->CurrentGameState() != WorldController::GameStateType::GamePlaying) return;
  if (_activeUI == UIType::Game || _activeUI == UIType::Tutorial) DisplayUIPause();
}

void UIController::Update() {
  // Handled before the keys, so a key pressed in the same frame is judged against the pause screen
  // this may have opened.
  if (focusPause_ && focusPause_->TakeLoss()) PauseForFocusLoss();
  // The back key (a pad's B too) closes the screen on top; the pause key pauses a round and resumes it.
  const bool back = runtime::KeyBindings::Pressed(runtime::KeyBindings::Action::Back);
  // Elsewhere the pause key counts as not pressed, so it cannot close a menu screen or a dialog.
  const bool pause = runtime::KeyBindings::Pressed(runtime::KeyBindings::Action::Pause) &&
                     (_activeUI == UIType::Game || _activeUI == UIType::Pause || _activeUI == UIType::Tutorial);
  if (!back && !pause) return;
  // While the house banner shows, the back key belongs to it.
  const AdController* ads = AdController::Instance();
  // On iOS neither key does anything here. A hacked save blocks both too, so the notice raised in
  // Start cannot be closed by key.
  if (IsIos() || (ads != nullptr && ads->CustomAdDisplaying()) || SaveHacked()) return;
  // The back key leaves the round's end for the menu (a tap beside its card does nothing: it must be answered
  // with AGAIN or MENU).
  if (back && _activeUI == UIType::GameOver) {
    DisplayUIMainMenu();
    return;
  }
  // Handled before the backAllowed test, because the tutorial's row forbids back and the key would
  // otherwise be dropped. Either key opens the pause screen; neither ends the tutorial.
  if (_activeUI == UIType::Tutorial) {
    DisplayUIPause();
    return;
  }
  // The pause screen is left by its buttons, not by the back key; a pause key of its own resumes the round.
  if (!BackAllowedOnActiveUI() && !(pause && !back && _activeUI == UIType::Pause)) return;
  // On the game screen either key arrives here and opens the pause screen. On the pause screen the
  // pause key alone arrives and resumes; if back is pressed in the same frame, the test above
  // stops both.
  UIHide();
}

void UIController::UIBackground() {
  // A tap beside the pause, game-over or tutorial card does nothing, because their rows do not
  // allow back.
  if (BackAllowedOnActiveUI()) UIHide();
}

// Hands the background to the screen beneath a closing dialog, found through _previousUI. The
// row's holdsBackground decides whether that screen can take it.
void UIController::SetUIBackgroundToPreviousUI() {
  runtime::GameObject* background = _uiBackgroundGO.Get();
  const Screen& previous = ScreenOf(_previousUI);
  if (!previous.holdsBackground) {
    Debug::Log(kBackgroundRefused);
    if (background != nullptr) {
      // With no screen to hold it, the background is taken out of the panel it was lent to, so it
      // does not stay with the closing dialog.
      background->SetParent(nullptr);
      background->SetSiblingIndex(0);
    }
    return;
  }
  runtime::Component* screen = previous.component != nullptr ? previous.component(*this) : nullptr;
  // The base entry may hold the background by its row but has no component, so after a dialog
  // opened from there the background stays where it is.
  if (background == nullptr || screen == nullptr) return;
  // Parent first, then index, since the index counts among the new parent's children. Index 0
  // keeps the background ahead of the panel's content, the order UIAnimator expects when it looks
  // for that content.
  background->SetParent(&screen->Object());
  background->SetSiblingIndex(0);
}

void UIController::RemoveUIBackgroundButtonListeners() {
  if (runtime::GameObject* background = _uiBackgroundGO.Get()) {
    // Switches the button off as a whole; the listener added in CreateBackground stays attached
    // and would answer again once the button is enabled.
    if (runtime::Button* button = background->GetComponent<runtime::Button>()) button->SetEnabled(false);
  }
}

void UIController::HideAllUI() {
  // Goes by the animators found in the scene, not by the stack, so panels that were never pushed
  // are hidden too.
  for (UIAnimator* animator : runtime::Engine::Current().FindObjectsOfType<UIAnimator>(true)) animator->HideUI();
}

void UIController::HideAllUIExceptFirstUI() {
  // Everything is hidden first and the chosen panel shown afterwards; the other way round it would
  // be hidden again.
  HideAllUI();
  UIPanel* first = nullptr;
  // Game is the one value singled out; any other choice shows the main menu.
  if (_firstUI == FirstUIType::Game) {
    first = _uiGame.Get();
  } else {
    first = _uiMainMenu.Get();
  }
  if (first != nullptr && first->Animator() != nullptr) first->Animator()->DisplayUI();
}

void UIController::HideAllUIExceptFirstUIOnLaunch() {
  if (_hideAllExceptFirstUIOnLaunch) HideAllUIExceptFirstUI();
}

// Sets the group's visibility and the flag together. Passing true stops the countdown, and passing
// false lets it run on a menu screen until the plus comes back.
void UIController::EnableRewardBasedVideoAdPlus(bool enabled) {
  if (runtime::GameObject* group = _rewardBasedVideoAdCurrencyContainerGameObject.Get()) group->SetActive(enabled);
  _rewardActive = enabled;
}

void UIController::LateUpdate() {
  // Done each frame before the early returns below, so the focus follows the active screen outside
  // the menus too, without every request having to set it.
  ShowFocusOnActiveUI();
  const bool menuScreen = _activeUI == UIType::MainMenu || _activeUI == UIType::Options ||
                          _activeUI == UIType::Credits || _activeUI == UIType::Shop;
  // Time counts on these menu screens alone and stands still during a round, keeping what was
  // left.
  if (!menuScreen || _rewardActive) return;
  _rewardedPlusTimer -= runtime::Time::DeltaTime();
  if (_rewardedPlusTimer > 0) return;
  EnableRewardBasedVideoAdPlus(true);
  // The first wait lasts as long as _rewardedPlusTimer was set to, later ones the interval. With 5
  // and 30, the plus returns after 5 seconds of menu time, and after 30 the next time it is
  // needed.
  _rewardedPlusTimer = _rewardedPlusInterval;
}

// Gives the object whose buttons the keys may reach, or null when they should reach none.
runtime::GameObject* UIController::FocusRoot() const {
  const UIPanel* panel = nullptr;
  switch (_activeUI) {
    case UIType::MainMenu:
      panel = _uiMainMenu.Get();
      break;
    case UIType::Options:
      panel = _uiOptions.Get();
      break;
    case UIType::Credits:
      panel = _uiCredits.Get();
      break;
    case UIType::Shop:
      panel = _uiShop.Get();
      break;
    case UIType::Pause:
      panel = _uiPause.Get();
      break;
    case UIType::GameOver:
      panel = _uiGameOver.Get();
      break;
    case UIType::Confirm:
      panel = _uiConfirm.Get();
      break;
    case UIType::Info:
      panel = _uiInfo.Get();
      break;
    // The tutorial's buttons take the keys' focus; the arrows still steer the golfer under it.
    case UIType::Tutorial:
      panel = _uiTutorial.Get();
      break;
    // The age gate must be answerable by keys too.
    case UIType::Privacy: {
      const UIPrivacyController* privacy = _uiPrivacyController.Get();
      // The gate hands over its own container, since it does not go through the panel and animator
      // lookup used below for the other screens.
      return privacy != nullptr ? privacy->PortraitContainer() : nullptr;
    }
    // In play the arrows steer the golfer, so nothing takes the focus; the other screens have no panel.
    default:
      return nullptr;
  }
  if (panel == nullptr) return nullptr;
  // The content, not the panel: the panel also holds the borrowed background, which is a button too.
  const UIAnimator* animator = panel->Animator();
  runtime::RectTransform* content = animator != nullptr ? animator->Content() : nullptr;
  // A panel without an animator or content is searched as a whole, so its buttons can still be
  // reached.
  return content != nullptr ? &content->Object() : &panel->Object();
}

void UIController::ShowFocusOnActiveUI() {
  runtime::EventSystem* events = runtime::EventSystem::Current();
  if (events == nullptr) return;
  // A null root is passed on as well, so entering a round clears the focus left by the last menu.
  events->Navigator().SetRoot(FocusRoot());
  // The coins' "+" sits in the shared counter over the menu and the shop, outside their panels.
  const bool coinsOffered = _activeUI == UIType::MainMenu || _activeUI == UIType::Shop;
  // Null on the other screens, so the keys cannot reach the plus from a dialog or the options.
  events->Navigator().SetExtraRoot(coinsOffered ? _rewardBasedVideoAdCurrencyContainerGameObject.Get() : nullptr);
}

void UIController::SetDeviceOrientation(DeviceOrientationType type) {
  // Stored as well as applied, so the DeviceOrientation property reports the last choice.
  _deviceOrientationType = type;
  // Portrait asks for 480 wide: the values designers have always had here.
  if (type == DeviceOrientationType::Portrait) {
    SetCanvasScalerReferenceResolution(480, 320);
  } else {
    SetCanvasScalerReferenceResolution(320, 480);
  }
}

// Does nothing when no scaler is found below the controller. The scale mode is set along with the
// resolution, because a reference size has meaning when scaling with the screen.
void UIController::SetCanvasScalerReferenceResolution(int32_t width, int32_t height) {
  runtime::CanvasScaler* scaler = Object().GetComponentInChildren<runtime::CanvasScaler>(true);
  if (scaler == nullptr) return;
  scaler->SetUiScaleMode(runtime::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
  // Halfway between the two ends, so width and height weigh equally in the scale.
  scaler->SetMatchWidthOrHeight(0.5f);
}

FAIRWAY_REGISTER_COMPONENT(UIController);

}  // namespace game
