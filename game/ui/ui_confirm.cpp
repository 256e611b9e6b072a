// The yes/no dialog's questions and answers.
#include "game/ui/ui_confirm.h"

#include "game/ads/ad_controller.h"
#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/ui/ui_currency_text.h"
#include "game/ui/ui_main_menu.h"
#include "game/ui/ui_options.h"
#include "game/util/color_extension.h"
#include "game/util/localised.h"
#include "runtime/platform/platform_services.h"

namespace game {
namespace {

// Keeps one pending question at a time: a ConfirmType and two label texts, replaced together by
// Setup. A question method plays the click, calls Setup and then asks UIController to show the
// dialog, so the type is in place before the player can answer. Yes later switches on the stored
// type and carries out the answer. Each answer closes the dialog in its own way, because what lies
// beneath differs: the options screen, the pause screen or a menu screen.
void Click() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
}

// The result goes straight after the # of a colour tag in the dialog texts. Without a
// GameController the marked words come out white, so the tag still gets a value.
std::string WarningHex() {
  const GameController* gameController = GameController::Instance();
  return ColorExtension::ColorToHex(gameController != nullptr ? gameController->WarningColor()
                                                              : runtime::Color::White());
}

}  // namespace

void UIConfirm::Describe(runtime::TypeBuilder<UIConfirm>& type) {
  DescribePanel(type);
  type.Field("_titleText", &UIConfirm::_titleText)
      .Field("_contentText", &UIConfirm::_contentText)
      .Property("Confirm", &UIConfirm::Confirm)
      .Property("TitleText", &UIConfirm::TitleText)
      .Property("ContentText", &UIConfirm::ContentText)
      .Operation("QuitApplication", &UIConfirm::QuitApplication)
      .Operation("EnableTutorial", &UIConfirm::EnableTutorial)
      .Operation("ResetGame", &UIConfirm::ResetGame)
      .Operation("RewardBasedVideoAdCurrency", &UIConfirm::RewardBasedVideoAdCurrency)
      .Operation("LeaveRound", &UIConfirm::LeaveRound)
      .Operation("Yes", &UIConfirm::Yes);
}

// Reads the label itself, not a stored copy, so it gives what the dialog shows now; an unset label
// gives an empty string.
std::string UIConfirm::TitleText() const { return _titleText ? _titleText->Text() : std::string(); }
std::string UIConfirm::ContentText() const { return _contentText ? _contentText->Text() : std::string(); }

void UIConfirm::Setup(ConfirmType type, std::string titleText, std::string contentText) {
  // Stored before the labels are touched and regardless of them, so Yes acts on the right question
  // even when a label is not set.
  _confirm = type;
  if (runtime::Label* title = _titleText.Get()) title->SetText(std::move(titleText));
  if (runtime::Label* content = _contentText.Get()) content->SetText(std::move(contentText));
}

void UIConfirm::QuitApplication() {
  Click();
  Setup(ConfirmType::QuitApplication, Localised::Text("Exit Game"),
        Localised::Text("Would you like to <#{0}>exit the game</color>?", {WarningHex()}));
  // DisplayUIConfirm may refuse, depending on the active screen. The type and texts then stay set,
  // and the next question overwrites them.
  if (UIController* ui = UIController::Instance()) ui->DisplayUIConfirm();
}

void UIConfirm::EnableTutorial() {
  Click();
  Setup(ConfirmType::EnableTutorial, Localised::Text("Display Tutorial"),
        Localised::Text("Would you like the tutorial to be played on the next game play?"));
  if (UIController* ui = UIController::Instance()) ui->DisplayUIConfirm();
}

void UIConfirm::ResetGame() {
  Click();
  Setup(ConfirmType::ResetGame, Localised::Text("Reset Game"),
        Localised::Text("Are you sure you want to <#{0}>reset the game</color>?", {WarningHex()}));
  if (UIController* ui = UIController::Instance()) ui->DisplayUIConfirm();
}

void UIConfirm::RewardBasedVideoAdCurrency() {
  Click();
  const GameController* gameController = GameController::Instance();
  const AdController* ads = AdController::Instance();
  // The ad controller's amount wins, then the game's own, then 0. Without ads, Yes pays
  // CurrencyRewardVideoAdRewardAmount, the same figure quoted here, so promise and payment agree.
  const int32_t amount = ads != nullptr              ? ads->AdmobRewardBasedVideoRewardAmount()
                         : gameController != nullptr ? gameController->CurrencyRewardVideoAdRewardAmount()
                                                     : 0;
  // The plural s belongs to the template: amount 20 with the word "coin" reads "20 coins".
  // CurrencyWord therefore has to be singular.
  Setup(ConfirmType::RewardBasedVideoAdCurrency, Localised::Text("Reward Video Ad"),
        Localised::Text("View this ad to receive <#{0}>{1} {2}s</color>?",
                        {UICurrencyText::CurrencyHex(), std::to_string(amount), UICurrencyText::CurrencyWord()}));
  if (UIController* ui = UIController::Instance()) ui->DisplayUIConfirm();
}

void UIConfirm::LeaveRound() {
  Click();
  Setup(ConfirmType::LeaveRound, "Leave Round",
        "Go back to the menu? <#" + WarningHex() + ">This round's score is lost</color>.");
  if (UIController* ui = UIController::Instance()) ui->DisplayUIConfirm();
}

void UIConfirm::CloseToMainMenu() {
  // The dialog goes first, because the test below asks which screen is active once it has closed.
  Hide(true);
  UIController* ui = UIController::Instance();
  if (ui == nullptr) return;
  // Through the screen stack's own way back from the options (its click included), so the menu's rule on the
  // golfer applies too: after a reset or a tutorial switch it no longer stands over the title.
  if (ui->ActiveUI() == UIController::UIType::Options) {
    ui->DisplayUIMainMenu();
    return;
  }
  // Reached when the options are not the active screen. This path skips DisplayUIMainMenu, so it
  // plays the click itself.
  if (UIOptions* options = ui->GetUIOptions()) options->Hide(false);
  if (UIMainMenu* menu = ui->GetUIMainMenu()) menu->Display(false);
  Click();
}

// Acts on the type left by the last Setup. Controllers are fetched up front and may be null; each
// case skips the part it has no controller for.
void UIConfirm::Yes() {
  SaveGameController* save = SaveGameController::Instance();
  GameController* gameController = GameController::Instance();
  switch (_confirm) {
    case ConfirmType::QuitApplication:
      // The dialog is not hidden here; the application is asked to quit with it still up.
      if (runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull()) platform->App().Quit();
      return;
    case ConfirmType::EnableTutorial:
      if (save != nullptr) {
        save->SaveGameData().TutorialEnabled = true;
        // Written out at once, so the tutorial request survives a quit right after the answer.
        save->SaveGame();
      }
      CloseToMainMenu();
      return;
    case ConfirmType::ResetGame: {
      if (gameController != nullptr) {
        gameController->ResetGameCounters();
        gameController->SetScore(0, 0.25f);
        gameController->SetCoin(0, 0.25f);
      }
      if (save != nullptr) {
        save->SaveGameData().ResetGame();
        save->SaveGame();
      }
      UIController* ui = UIController::Instance();
      // The options are refreshed after this, when the save has already been reset, so they are
      // not redrawn from the old data.
      CloseToMainMenu();
      if (ui != nullptr) {
        if (UIOptions* options = ui->GetUIOptions()) options->UpdateGameUI();
        ui->EnableRewardBasedVideoAdPlus(true);
      }
      return;
    }
    case ConfirmType::LeaveRound:
      // The pause screen under the dialog keeps the background; the menu then closes it and the round.
      Hide(false);
      // With the dialog hidden, the pause screen is active again and DisplayUIMainMenu takes its
      // Pause branch. With Confirm still on top it would refuse the request.
      if (UIController* ui = UIController::Instance()) ui->DisplayUIMainMenu();
      return;
    case ConfirmType::RewardBasedVideoAdCurrency:
      // Closes through the controller, which works out from the screen beneath whether the
      // background stays.
      if (UIController* ui = UIController::Instance()) ui->UIHide();
      // The video pays when watched to the end; a scene without ads (a small test scene) pays at once, as the
      // design-time player does.
      if (AdController* ads = AdController::Instance()) {
        ads->DisplayRewardBasedVideo();
      } else if (gameController != nullptr) {
        gameController->AddCoin(gameController->CurrencyRewardVideoAdRewardAmount(), 0.25f);
      }
      return;
  }
}

FAIRWAY_REGISTER_COMPONENT(UIConfirm);

}  // namespace game
