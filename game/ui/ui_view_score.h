// The HUD's score counter: follows the save record's Score whenever the game controller changes it.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/type_builder.h"

namespace game {

class UIViewScore : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIViewScore>& type);

  // The count-up over the duration comes with the HUD work; for now the value is shown at once.
  void UpdateScoreText(float duration);
  int32_t Shown() const { return _scoreAmount; }

 protected:
  void Start() override;

 private:
  int32_t _scoreAmount = 0;
};

}  // namespace game
