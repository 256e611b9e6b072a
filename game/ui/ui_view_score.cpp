// The score counter reads the save record's Score.
#include "game/ui/ui_view_score.h"

#include "game/core/save_game_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

// Gives the counting code in UICountUpLabel its target, the Score in the save record, read afresh
// on each call and 0 while there is no save controller.
void UIViewScore::Describe(runtime::TypeBuilder<UIViewScore>& type) {
  type.Field("_scoreText", &UIViewScore::text_).Property("ScoreAmount", &UIViewScore::Shown);
}

int32_t UIViewScore::StoredAmount() const {
  const SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? save->SaveGameData().Score : 0;
}

FAIRWAY_REGISTER_COMPONENT(UIViewScore);

}  // namespace game
