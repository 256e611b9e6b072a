// The HUD's coin counter: counts from the value on screen to the save record's Coin over a duration.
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

 protected:
  int32_t StoredAmount() const override;
};

}  // namespace game
