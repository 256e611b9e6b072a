// The pause screen: stops game time while it shows; the world turns it off while a state's entry animates.
#pragma once

#include "game/ui/ui_panel.h"

namespace game {

class UIPause : public UIPanel {
 public:
  static void Describe(runtime::TypeBuilder<UIPause>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Pause; }

  // Refused outright, before the contract, while pausing is switched off.
  void Display(bool displayUIBackground) override;

  // The pause screen cannot open while a state's entry is animating.
  void SetPause(bool enabled) { _pauseEnabled = enabled; }
  bool PauseEnabled() const { return _pauseEnabled; }

 protected:
  void OnDisplayed() override;
  void OnHidden() override;

 private:
  bool _pauseEnabled = true;
};

}  // namespace game
