// The main menu: showing it after a round clears the world and counts the showing in the save record.
#pragma once

#include "game/ui/ui_panel.h"

namespace game {

class UIMainMenu : public UIPanel {
 public:
  static void Describe(runtime::TypeBuilder<UIMainMenu>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::MainMenu; }

 protected:
  void OnDisplayed() override;
};

}  // namespace game
