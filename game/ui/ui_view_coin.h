// The HUD's coin counter: counts from the value on screen to the save record's Coin over a duration, leaving out
// the coins whose icons are still flying to it.
#pragma once

#include "game/ui/ui_count_up_label.h"

namespace game {

class UIViewCoin : public UICountUpLabel {
 public:
  static void Describe(runtime::TypeBuilder<UIViewCoin>& type);

  void UpdateCoinText(float duration) { CountToStored(duration); }
  runtime::Routine CoinCountToTarget(int32_t targetAmount, float duration) {
    return CountToTarget(targetAmount, duration);
  }

  // Coins already in the purse that the label leaves out until their icons land; each change shows at once.
  void HoldCoins(int32_t amount);
  void ReleaseCoins(int32_t amount);
  int32_t HeldCoins() const { return heldCoins_; }

 protected:
  int32_t StoredAmount() const override;

 private:
  int32_t heldCoins_ = 0;
};

}  // namespace game
