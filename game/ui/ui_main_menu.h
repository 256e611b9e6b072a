// The main menu: showing it after a round clears the world, counts the showing in the save record and shows
// the best score.
#pragma once

#include <string>

#include "game/ui/ui_panel.h"
#include "runtime/ui/label.h"

namespace game {

class UIMainMenu : public UIPanel {
 public:
  static void Describe(runtime::TypeBuilder<UIMainMenu>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::MainMenu; }

 protected:
  void OnDisplayed() override;

 private:
  runtime::Handle<runtime::Label> _bestScoreText;  // the best score under the title; empty before any round
  std::string _bestScoreWord;
};

}  // namespace game
