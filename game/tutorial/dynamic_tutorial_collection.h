// An objective of collecting a number of things; its text counts down what is still missing.
#pragma once

#include <cstdint>

#include "game/tutorial/dynamic_tutorial_trigger.h"
#include "runtime/core/object_handle.h"

namespace game {

class DynamicTutorialCollection : public DynamicTutorialTrigger {
 public:
  static void Describe(runtime::RecordBuilder<DynamicTutorialCollection>& record);

  void Setup() override { _itemsCollected = 0; }
  void ResetCondition() override { _itemsCollected = 0; }
  bool ConditionMet() override { return _itemsCollected >= _itemsToCollect; }
  void AddToCondition(const std::string& label) override;
  void WriteObjectiveText(std::string& out) const override;

  int32_t ItemsCollected() const { return _itemsCollected; }

 private:
  // Where the things lie, for the designer's eye only.
  runtime::ObjectHandle _collectionTargetTransformContainer;
  int32_t _itemsToCollect = 1;
  int32_t _itemsCollected = 0;
};

}  // namespace game
