// The pause screen: game time stands still while it shows.
#include "game/ui/ui_pause.h"

#include "game/ads/ad_controller.h"
#include "game/core/game_controller.h"
#include "game/ui/ui_game.h"

namespace game {

// Freezes the game for as long as the pause screen is up. Display checks _pauseEnabled before the
// shared panel steps, so a refused call leaves the screen stack, the animations and the game time
// untouched. Hide has no such check, so an open pause screen can still be closed and the game
// resumed after SetPause(false).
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
  if (AdController* ads = AdController::Instance()) ads->CheckInternetConnectionAndRequest();
  UIGame::CoverIndicator(true);
}

void UIPause::OnHidden() {
  if (GameController* gameController = GameController::Instance()) gameController->ResumeGame();
  UIGame::CoverIndicator(false);
}

FAIRWAY_REGISTER_COMPONENT(UIPause);

}  // namespace game
