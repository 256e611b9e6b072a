// The HUD's coin counter: counts from the value on screen to the save record's Coin over a duration.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/label.h"

namespace game {

class UIViewCoin : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIViewCoin>& type);

  // Reads the target from the save record; a duration of 0 shows it in this frame.
  void UpdateCoinText(float duration);
  // Counts in game time, so a count started during a pause waits for the game to resume.
  runtime::Routine CoinCountToTarget(int32_t targetAmount, float duration);
  int32_t Shown() const { return _coinAmount; }

 protected:
  void Start() override;

 private:
  void Show(int32_t amount);

  runtime::Handle<runtime::Label> _coinText;
  int32_t _coinAmount = 0;
  runtime::RoutineHandle _animationCoroutine;
};

}  // namespace game
