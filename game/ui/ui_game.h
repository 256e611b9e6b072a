// The game screen: showing it starts a round; its HUD holds the pause button, the score and the movement hint.
#pragma once

#include "game/ui/ui_panel.h"
#include "runtime/core/object_handle.h"
#include "runtime/ui/button.h"

namespace game {

class UIGame : public UIPanel {
 public:
  static void Describe(runtime::TypeBuilder<UIGame>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Game; }

  void SetPauseButtonInteractableState(bool interactable);
  void HideScore(bool hide);
  void ShowIndicator(bool show);

 protected:
  void OnDisplayed() override;

 private:
  runtime::Handle<runtime::Button> _pauseButton;
  runtime::ObjectHandle _scoreContainer;
  runtime::ObjectHandle _indicatorContainer;
};

}  // namespace game
