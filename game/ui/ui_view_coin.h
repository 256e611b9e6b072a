// The HUD's coin counter: follows the save record's Coin whenever the game controller changes it.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/type_builder.h"

namespace game {

class UIViewCoin : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIViewCoin>& type);

  // The count-up over the duration comes with the HUD work; for now the value is shown at once.
  void UpdateCoinText(float duration);
  int32_t Shown() const { return _coinAmount; }

 protected:
  void Start() override;

 private:
  int32_t _coinAmount = 0;
};

}  // namespace game
