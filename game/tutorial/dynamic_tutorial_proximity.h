// An objective met by bringing one thing near any of several places, measured in the ground plane.
#pragma once

#include <vector>

#include "game/tutorial/dynamic_tutorial_trigger.h"
#include "runtime/core/object_handle.h"

namespace game {

class DynamicTutorialProximity : public DynamicTutorialTrigger {
 public:
  static void Describe(runtime::RecordBuilder<DynamicTutorialProximity>& record);

  void Setup() override {}
  void ResetCondition() override {}
  // An empty list, a missing or destroyed tracked object, and destroyed targets all read as not near.
  bool ConditionMet() override;
  void AddToCondition(const std::string&) override {}
  void WriteObjectiveText(std::string& out) const override { out.assign(ObjectiveText); }

 private:
  runtime::ObjectHandle _trackingTransform;
  std::vector<runtime::ObjectHandle> _possibleTargetTransformList;
  float _distanceThreshold = 1;
};

}  // namespace game
