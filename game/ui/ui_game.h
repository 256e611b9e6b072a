// The game screen: showing it starts a round; its HUD holds the pause button, the score and the movement hint.
#pragma once

#include <cstdint>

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
  // The pause and game-over cards cover the play area: the movement hint hides under them and comes back as it
  // was (or as ShowIndicator asked meanwhile) once they close.
  void SetIndicatorCovered(bool covered);
  // The same on the game screen the UI controller knows, for the covering screens.
  static void CoverIndicator(bool covered);
  // The purse as this round began, so the game-over card can say what the round earned.
  int32_t CoinsAtRoundStart() const { return coinsAtRoundStart_; }

 protected:
  void OnDisplayed() override;
  void OnHidden() override;

 private:
  runtime::Handle<runtime::Button> _pauseButton;
  runtime::ObjectHandle _scoreContainer;
  runtime::ObjectHandle _indicatorContainer;
  bool indicatorCovered_ = false;
  bool indicatorWanted_ = true;
  int32_t coinsAtRoundStart_ = 0;  // what the hint shows once uncovered
};

}  // namespace game
