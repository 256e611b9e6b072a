// The yes/no dialog: exit, tutorial, reset and the rewarded-video offer, each with its texts.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "game/ui/ui_panel.h"
#include "runtime/core/enum_names.h"
#include "runtime/ui/label.h"

namespace game {

class UIConfirm : public UIPanel {
 public:
  FAIRWAY_ENUM(ConfirmType, QuitApplication = 0, EnableTutorial = 1, ResetGame = 2, RewardBasedVideoAdCurrency = 3,
               LeaveRound = 4);

  static void Describe(runtime::TypeBuilder<UIConfirm>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Confirm; }

  void QuitApplication();
  void EnableTutorial();
  void ResetGame();
  void RewardBasedVideoAdCurrency();
  // The pause screen's MENU: the round's score is lost, so the player is asked first.
  void LeaveRound();
  void Yes();
  void Setup(ConfirmType type, std::string titleText, std::string contentText);

  ConfirmType Confirm() const { return _confirm; }
  std::string TitleText() const;
  std::string ContentText() const;

 private:
  // Back to the main menu from the options screen once an answer is taken.
  void CloseToMainMenu();

  runtime::Handle<runtime::Label> _titleText;
  runtime::Handle<runtime::Label> _contentText;
  ConfirmType _confirm = ConfirmType::QuitApplication;
};

}  // namespace game
