// What the golfer, its items and the field ask of the tutorial screen: the page shown and its checkpoints.
// The screen itself is not in the game yet; UIController::GetUITutorial() reads as null until it is, and every
// caller treats null as "no tutorial page".
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/component.h"

namespace game {

class UITutorial : public runtime::Component {
 public:
  virtual int32_t CurrentTutorialPageIndex() const = 0;
  virtual void AddToCheckpointCondition(const std::string& label) = 0;
};

}  // namespace game
