// The one-time action objective.
#include "game/tutorial/dynamic_tutorial_action.h"

#include "runtime/core/kinded.h"

namespace game {

// Latches a flag once a reported label equals Label: repeats change nothing, other labels are
// ignored, and Setup or ResetCondition clears it for another go.
void DynamicTutorialAction::Describe(runtime::RecordBuilder<DynamicTutorialAction>& record) {
  DescribeTrigger(record);
  record.Field("_actionReceived", &DynamicTutorialAction::_actionReceived);
}

void DynamicTutorialAction::AddToCondition(const std::string& label) {
  if (label == Label) _actionReceived = true;
}

FAIRWAY_REGISTER_KIND(DynamicTutorialTrigger, DynamicTutorialAction, "DynamicTutorialAction");

}  // namespace game
