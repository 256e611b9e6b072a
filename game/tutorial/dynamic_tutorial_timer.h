// An objective met by waiting: it counts down in game time while the page is asked, so a pause holds it.
#pragma once

#include "game/tutorial/dynamic_tutorial_trigger.h"

namespace game {

class DynamicTutorialTimer : public DynamicTutorialTrigger {
 public:
  static void Describe(runtime::RecordBuilder<DynamicTutorialTimer>& record);

  void Setup() override { _timerRemaining = _timerDuration; }
  void ResetCondition() override { _timerRemaining = _timerDuration; }
  // Met on the first frame after the time has run out.
  bool ConditionMet() override;
  void AddToCondition(const std::string&) override {}
  // The whole seconds left, rounded up: 2.1 s reads 3.
  void WriteObjectiveText(std::string& out) const override;

 private:
  float _timerDuration = 1;
  float _timerRemaining = 0;
};

}  // namespace game
