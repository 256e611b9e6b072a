// An objective met by one thing happening once: a ball sunk, an item picked up.
#pragma once

#include "game/tutorial/dynamic_tutorial_trigger.h"

namespace game {

class DynamicTutorialAction : public DynamicTutorialTrigger {
 public:
  static void Describe(runtime::RecordBuilder<DynamicTutorialAction>& record);

  void Setup() override { _actionReceived = false; }
  void ResetCondition() override { _actionReceived = false; }
  bool ConditionMet() override { return _actionReceived; }
  void AddToCondition(const std::string& label) override;
  void WriteObjectiveText(std::string& out) const override { out.assign(ObjectiveText); }

 private:
  bool _actionReceived = false;
};

}  // namespace game
