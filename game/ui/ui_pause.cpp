// The pause screen: game time stands still while it shows.
#include "game/ui/ui_pause.h"

#include "game/core/game_controller.h"

namespace game {

void UIPause::Describe(runtime::TypeBuilder<UIPause>& type) {
  DescribePanel(type);
  type.Field("_pauseEnabled", &UIPause::_pauseEnabled)
      .Property("PauseEnabled", &UIPause::PauseEnabled)
      .Operation("SetPause", &UIPause::SetPause);
}

void UIPause::Display(bool displayUIBackground) {
  if (!_pauseEnabled) return;
  UIPanel::Display(displayUIBackground);
}

void UIPause::OnDisplayed() {
  if (GameController* gameController = GameController::Instance()) gameController->PauseGame();
}

void UIPause::OnHidden() {
  if (GameController* gameController = GameController::Instance()) gameController->ResumeGame();
}

FAIRWAY_REGISTER_COMPONENT(UIPause);

}  // namespace game
