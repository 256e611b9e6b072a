// The HUD's score counter: counts from the value on screen to the save record's Score over a duration.
#pragma once

#include "game/ui/ui_count_up_label.h"

namespace game {

class UIViewScore : public UICountUpLabel {
 public:
  static void Describe(runtime::TypeBuilder<UIViewScore>& type);

  void UpdateScoreText(float duration) { CountToStored(duration); }
  runtime::Routine ScoreCountToTarget(int32_t targetAmount, float duration) {
    return CountToTarget(targetAmount, duration);
  }

 protected:
  int32_t StoredAmount() const override;
};

}  // namespace game
