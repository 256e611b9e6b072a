// The timer objective.
#include "game/tutorial/dynamic_tutorial_timer.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/kinded.h"
#include "runtime/core/time.h"

namespace game {

// The countdown advances only inside ConditionMet, by one frame's time for each call, so asking
// twice in a frame would run it at double speed. Setup and ResetCondition refill it.
void DynamicTutorialTimer::Describe(runtime::RecordBuilder<DynamicTutorialTimer>& record) {
  DescribeTrigger(record);
  record.Field("_timerDuration", &DynamicTutorialTimer::_timerDuration)
      .Min(0)
      .Field("_timerRemaining", &DynamicTutorialTimer::_timerRemaining);
}

bool DynamicTutorialTimer::ConditionMet() {
  if (_timerRemaining <= 0) return true;
  _timerRemaining -= runtime::Time::DeltaTime();
  return false;
}

void DynamicTutorialTimer::WriteObjectiveText(std::string& out) const {
  // The last subtraction can go below zero; the clamp makes -1.5 read 0, not -1.
  const float left = std::ceil(std::max(0.0f, _timerRemaining));
  WithNumber(ObjectiveText, static_cast<int32_t>(left), out);
}

FAIRWAY_REGISTER_KIND(DynamicTutorialTrigger, DynamicTutorialTimer, "DynamicTutorialTimer");

}  // namespace game
