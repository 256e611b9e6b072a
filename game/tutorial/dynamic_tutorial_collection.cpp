// The collection objective.
#include "game/tutorial/dynamic_tutorial_collection.h"

#include <algorithm>

#include "runtime/core/kinded.h"

namespace game {

// Counts reports whose label equals Label and is met once the count reaches _itemsToCollect, so a
// target of 0 is met at once. Setup and ResetCondition return the count to zero.
void DynamicTutorialCollection::Describe(runtime::RecordBuilder<DynamicTutorialCollection>& record) {
  DescribeTrigger(record);
  record.Field("_collectionTargetTransformContainer", &DynamicTutorialCollection::_collectionTargetTransformContainer)
      .Field("_itemsToCollect", &DynamicTutorialCollection::_itemsToCollect)
      .Min(0)
      .Field("_itemsCollected", &DynamicTutorialCollection::_itemsCollected)
      .Min(0);
}

void DynamicTutorialCollection::AddToCondition(const std::string& label) {
  // The count has no cap: with a target of 3, a fourth report makes it 4 and the condition stays
  // met.
  if (label == Label) ++_itemsCollected;
}

void DynamicTutorialCollection::WriteObjectiveText(std::string& out) const {
  // More than asked for reads as none missing, never as a negative count.
  WithNumber(ObjectiveText, std::max(0, _itemsToCollect - _itemsCollected), out);
}

FAIRWAY_REGISTER_KIND(DynamicTutorialTrigger, DynamicTutorialCollection, "DynamicTutorialCollection");

}  // namespace game
