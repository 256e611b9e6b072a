// The main menu's own showing steps.
#include "game/ui/ui_main_menu.h"

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"

namespace game {

// Runs when the main menu is shown: it clears the world if the player comes from a round, then
// counts the showing, saves the record and writes the best score. The previous screen, taken from
// the UI controller, decides whether the world is cleared.
void UIMainMenu::Describe(runtime::TypeBuilder<UIMainMenu>& type) {
  DescribePanel(type);
  type.Field("_bestScoreText", &UIMainMenu::_bestScoreText).Field("_bestScoreWord", &UIMainMenu::_bestScoreWord);
}

void UIMainMenu::OnDisplayed() {
  using UIType = UIController::UIType;
  GameController* gameController = GameController::Instance();
  const UIController* ui = UIController::Instance();
  // Without a UI controller this falls back to Display, which is not among the side screens below,
  // so the world is then treated as left over from a round.
  const UIType from = ui != nullptr ? ui->PreviouslyUsedUI() : UIType::Display;
  // Coming back from a side screen keeps the world; coming back from a round clears it.
  const bool fromSideScreen = from == UIType::Options || from == UIType::Credits || from == UIType::Shop ||
                              from == UIType::Mission || from == UIType::Pause || from == UIType::Tutorial;
  if (gameController != nullptr && gameController->GamePlayCounter() >= 1 && !fromSideScreen) {
    if (WorldController* world = WorldController::Instance()) world->ClearGame();
  }
  if (SaveGameController* save = SaveGameController::Instance()) {
    ++save->SaveGameData().GamePlayCounter;
    save->SaveGame();
    if (runtime::Label* best = _bestScoreText.Get()) {
      const int32_t high = save->SaveGameData().HighScore;
      // A high score of 0 gives an empty text, so the word does not stand there without a number.
      best->SetText(high > 0 ? _bestScoreWord + " " + GameController::NumberToStringCommaNumber(high) : std::string());
    }
  }
}

FAIRWAY_REGISTER_COMPONENT(UIMainMenu);

}  // namespace game
