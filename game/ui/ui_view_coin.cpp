// The coin counter reads the save record's Coin.
#include "game/ui/ui_view_coin.h"

#include "game/core/save_game_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

void UIViewCoin::Describe(runtime::TypeBuilder<UIViewCoin>& type) {
  type.Field("_coinText", &UIViewCoin::text_).Property("CoinAmount", &UIViewCoin::Shown);
}

int32_t UIViewCoin::StoredAmount() const {
  const SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? save->SaveGameData().Coin : 0;
}

FAIRWAY_REGISTER_COMPONENT(UIViewCoin);

}  // namespace game
