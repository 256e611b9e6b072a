// The score counter's value on screen.
#include "game/ui/ui_view_score.h"

#include "game/core/save_game_controller.h"

namespace game {

void UIViewScore::Describe(runtime::TypeBuilder<UIViewScore>& type) {
  type.Property("ScoreAmount", &UIViewScore::Shown);
}

void UIViewScore::Start() { UpdateScoreText(0); }

void UIViewScore::UpdateScoreText(float) {
  if (SaveGameController* save = SaveGameController::Instance()) _scoreAmount = save->SaveGameData().Score;
}

FAIRWAY_REGISTER_COMPONENT(UIViewScore);

}  // namespace game
