// The coin counter reads the save record's Coin.
#include "game/ui/ui_view_coin.h"

#include "game/core/save_game_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

void UIViewCoin::Describe(runtime::TypeBuilder<UIViewCoin>& type) {
  type.Field("_coinText", &UIViewCoin::text_)
      .Property("CoinAmount", &UIViewCoin::Shown)
      .Property("HeldCoins", &UIViewCoin::HeldCoins);
}

void UIViewCoin::HoldCoins(int32_t amount) {
  if (amount <= 0) return;
  heldCoins_ += amount;
  UpdateCoinText(0);
}

void UIViewCoin::ReleaseCoins(int32_t amount) {
  if (amount <= 0 || heldCoins_ == 0) return;
  heldCoins_ = amount < heldCoins_ ? heldCoins_ - amount : 0;
  UpdateCoinText(0);
}

int32_t UIViewCoin::StoredAmount() const {
  const SaveGameController* save = SaveGameController::Instance();
  const int32_t coins = save != nullptr ? save->SaveGameData().Coin : 0;
  // A purse emptied meanwhile (a reset) never shows below zero.
  return coins > heldCoins_ ? coins - heldCoins_ : 0;
}

FAIRWAY_REGISTER_COMPONENT(UIViewCoin);

}  // namespace game
