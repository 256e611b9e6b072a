// The proximity objective.
#include "game/tutorial/dynamic_tutorial_proximity.h"

#include "runtime/core/game_object.h"
#include "runtime/core/kinded.h"
#include "runtime/core/transform.h"

namespace game {

// Keeps no progress of its own: each ConditionMet call reads the current positions afresh, so the
// answer turns false again when the tracked object moves away.
void DynamicTutorialProximity::Describe(runtime::RecordBuilder<DynamicTutorialProximity>& record) {
  DescribeTrigger(record);
  record.Field("_trackingTransform", &DynamicTutorialProximity::_trackingTransform)
      .Field("_possibleTargetTransformList", &DynamicTutorialProximity::_possibleTargetTransformList)
      .Field("_distanceThreshold", &DynamicTutorialProximity::_distanceThreshold)
      .Min(0);
}

bool DynamicTutorialProximity::ConditionMet() {
  runtime::GameObject* tracked = _trackingTransform.Get();
  if (tracked == nullptr) return false;
  const runtime::Vec3 from = tracked->GetTransform().Position();
  // Squared once so the loop can compare squared distances without a root: a threshold of 2 gives
  // 4, and offsets of 1 and 1 give 2, which is near.
  const float limit = _distanceThreshold * _distanceThreshold;
  for (const runtime::ObjectHandle& handle : _possibleTargetTransformList) {
    const runtime::GameObject* target = handle.Get();
    if (target == nullptr) continue;
    const runtime::Vec3 to = target->GetTransform().Position();
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    // The z difference is left out, and a distance exactly at the threshold counts as near.
    if (dx * dx + dy * dy <= limit) return true;
  }
  return false;
}

FAIRWAY_REGISTER_KIND(DynamicTutorialTrigger, DynamicTutorialProximity, "DynamicTutorialProximity");

}  // namespace game
