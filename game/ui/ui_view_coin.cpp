// The coin counter's value on screen.
#include "game/ui/ui_view_coin.h"

#include "game/core/save_game_controller.h"

namespace game {

void UIViewCoin::Describe(runtime::TypeBuilder<UIViewCoin>& type) {
  type.Property("CoinAmount", &UIViewCoin::Shown);
}

void UIViewCoin::Start() { UpdateCoinText(0); }

void UIViewCoin::UpdateCoinText(float) {
  if (SaveGameController* save = SaveGameController::Instance()) _coinAmount = save->SaveGameData().Coin;
}

FAIRWAY_REGISTER_COMPONENT(UIViewCoin);

}  // namespace game
