// The game screen: a showing is a new round.
#include "game/ui/ui_game.h"

#include "game/ads/ad_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/tutorial/ui_tutorial.h"
#include "runtime/core/game_object.h"

namespace game {

// Runs the opening steps of a round whenever the screen is displayed, and switches the HUD parts
// that other code asks for. The movement hint depends on two stored facts, whether it is wanted
// and whether a card covers it, and these methods show it only when it is wanted and uncovered.
// Parts and controllers that are absent are skipped.
void UIGame::Describe(runtime::TypeBuilder<UIGame>& type) {
  DescribePanel(type);
  type.Field("_pauseButton", &UIGame::_pauseButton)
      .Field("_scoreContainer", &UIGame::_scoreContainer)
      .Field("_indicatorContainer", &UIGame::_indicatorContainer)
      .Operation("SetPauseButtonInteractableState", &UIGame::SetPauseButtonInteractableState)
      .Operation("HideScore", &UIGame::HideScore)
      .Operation("ShowIndicator", &UIGame::ShowIndicator);
}

void UIGame::OnDisplayed() {
  if (GameController* gameController = GameController::Instance()) gameController->IncrementGamePlayCounter();
  // Every round starts with the steering hint; the golfer's first move sends it away.
  ShowIndicator(true);
  // Read before StartGame, so that coins added during the round count as earned: 120 here and 150
  // at the end give 30.
  if (const SaveGameController* save = SaveGameController::Instance()) coinsAtRoundStart_ = save->SaveGameData().Coin;
  // The tutorial opens over the round before the round starts, so the round's first frame already runs under it.
  UIController* ui = UIController::Instance();
  if (UITutorial* tutorial = ui != nullptr ? ui->GetUITutorial() : nullptr) tutorial->DisplayTutorial();
  if (WorldController* world = WorldController::Instance()) world->StartGame();
  if (ui != nullptr) ui->EnableRewardBasedVideoAdPlus(false);
  if (AdController* ads = AdController::Instance()) ads->DisplayBanner();
}

void UIGame::OnHidden() {
  if (AdController* ads = AdController::Instance()) ads->HideBanner();
}

void UIGame::SetPauseButtonInteractableState(bool interactable) {
  if (runtime::Button* button = _pauseButton.Get()) button->SetInteractable(interactable);
}

void UIGame::HideScore(bool hide) {
  if (runtime::GameObject* score = _scoreContainer.Get()) score->SetActive(!hide);
}

void UIGame::ShowIndicator(bool show) {
  indicatorWanted_ = show;
  // Under a card only the wish is stored; SetIndicatorCovered(false) applies it later.
  if (indicatorCovered_) return;
  if (runtime::GameObject* indicator = _indicatorContainer.Get()) indicator->SetActive(show);
}

void UIGame::SetIndicatorCovered(bool covered) {
  // A repeated cover must stop here: it would read the hint already hidden by the first one as
  // unwanted, and uncovering would then leave it hidden.
  if (covered == indicatorCovered_) return;
  runtime::GameObject* indicator = _indicatorContainer.Get();
  // The wish is taken from the object itself, so a hint switched off by other means also stays off
  // after the card closes.
  if (covered) indicatorWanted_ = indicator != nullptr && indicator->ActiveSelf();
  indicatorCovered_ = covered;
  if (indicator != nullptr) indicator->SetActive(!covered && indicatorWanted_);
}

void UIGame::CoverIndicator(bool covered) {
  if (UIController* ui = UIController::Instance()) {
    if (UIGame* game = ui->GetUIGame()) game->SetIndicatorCovered(covered);
  }
}

FAIRWAY_REGISTER_COMPONENT(UIGame);

}  // namespace game
