// The pattern asset's fields as the data asset names them, and the editor's clean-up of hidden values.
#include "game/spawner/pattern_asset.h"

namespace game {

// Ties the pattern records to their names in data and resets the values that the asset's switches
// hide. The records are nested: the asset holds a dictionary of patterns, a pattern its spawn
// points, and a spawn point its entities, with each Describe registering the collection one level
// down. ApplyHidingSwitches walks the same nesting, copies the switches into the records and
// overwrites hidden values in place. The quoted names belong to the data, so changing one cuts it
// off from data written under the old name.
void PatternEntityData::Describe(runtime::RecordBuilder<PatternEntityData>& record) {
  record.Field("EntityType", &PatternEntityData::EntityType)
      .Field("ExcludingEntityList", &PatternEntityData::ExcludingEntityList)
      .Field("HideEntityDelay", &PatternEntityData::HideEntityDelay)
      .Field("EntityDelay", &PatternEntityData::EntityDelay)
      .Min(0)
      .Field("HideEntityPosition", &PatternEntityData::HideEntityPosition)
      .Field("EntityPosition", &PatternEntityData::EntityPosition)
      .Field("HideEntityDestination", &PatternEntityData::HideEntityDestination)
      .Field("UseDestination", &PatternEntityData::UseDestination)
      .Field("DestinationType", &PatternEntityData::DestinationType)
      .Field("TargetTransform", &PatternEntityData::TargetTransform)
      .Field("ExcludingDestinationList", &PatternEntityData::ExcludingDestinationList)
      .Field("DestinationPosition", &PatternEntityData::DestinationPosition)
      .Field("UseIndicator", &PatternEntityData::UseIndicator)
      .Field("IndicatorDelay", &PatternEntityData::IndicatorDelay)
      .Min(0)
      .Field("IndicatorDelayAfterSpawn", &PatternEntityData::IndicatorDelayAfterSpawn)
      .Min(0)
      .Field("IndicatorObjectType", &PatternEntityData::IndicatorObjectType);
}

void PatternSpawnPointData::Describe(runtime::RecordBuilder<PatternSpawnPointData>& record) {
  record.Field("PatternSpawnPointType", &PatternSpawnPointData::PatternSpawnPointType)
      .Field("SpawnPointType", &PatternSpawnPointData::SpawnPointType)
      .Field("TargetTransform", &PatternSpawnPointData::TargetTransform)
      .Field("DestinationPosition", &PatternSpawnPointData::DestinationPosition)
      .Field("ExcludingSpawnPointList", &PatternSpawnPointData::ExcludingSpawnPointList)
      .Field("HideSpawnPointOffset", &PatternSpawnPointData::HideSpawnPointOffset)
      .Field("SpawnPointOffset", &PatternSpawnPointData::SpawnPointOffset)
      .Field("SpawnPointArea", &PatternSpawnPointData::SpawnPointArea)
      .Field("ExcludeSpawnPointArea", &PatternSpawnPointData::ExcludeSpawnPointArea)
      .Field("ExcludingSpawnPointArea", &PatternSpawnPointData::ExcludingSpawnPointArea)
      .Field("PatternEntityDataList", &PatternSpawnPointData::PatternEntityDataList);
}

// A probability of 0 is within the limit; PatternChooser then gives the pattern no weight in its
// draw.
void PatternData::Describe(runtime::RecordBuilder<PatternData>& record) {
  record.Field("HideGlobalTimerDelay", &PatternData::HideGlobalTimerDelay)
      .Field("GlobalSpawnBufferDelay", &PatternData::GlobalSpawnBufferDelay)
      .Min(0)
      .Field("HidePatternCompatibility", &PatternData::HidePatternCompatibility)
      .Field("PatternCompatibilityEnabled", &PatternData::PatternCompatibilityEnabled)
      .Field("PatternCompatibilityList", &PatternData::PatternCompatibilityList)
      .Field("HidePatternProbability", &PatternData::HidePatternProbability)
      .Field("PatternProbabilityValue", &PatternData::PatternProbabilityValue)
      .Min(0)
      .Field("SpawnPointDataList", &PatternData::SpawnPointDataList);
}

// Two switches are named differently further down: HideSpawnPointEntityDelay and
// HideSpawnPointEntityPos set HideEntityDelay and HideEntityPosition in the entity records.
void PatternAsset::Describe(runtime::RecordBuilder<PatternAsset>& record) {
  record.Field("HideGlobalTimerDelay", &PatternAsset::HideGlobalTimerDelay)
      .Field("HidePatternCompatibility", &PatternAsset::HidePatternCompatibility)
      .Field("HidePatternProbability", &PatternAsset::HidePatternProbability)
      .Field("HideSpawnPointOffset", &PatternAsset::HideSpawnPointOffset)
      .Field("HideSpawnPointEntityDelay", &PatternAsset::HideSpawnPointEntityDelay)
      .Field("HideSpawnPointEntityPos", &PatternAsset::HideSpawnPointEntityPos)
      .Field("HideEntityDestination", &PatternAsset::HideEntityDestination)
      .Field("PatternDictionary", &PatternAsset::PatternDictionary);
}

// Switches are copied whether set or not, so clearing one on the asset clears it in every record.
// Values change only under a set switch, and the old value is lost: clearing the switch later does
// not bring it back. Running this twice gives the same result as once.
void PatternAsset::ApplyHidingSwitches() {
  for (auto& [type, pattern] : PatternDictionary) {
    pattern.HideGlobalTimerDelay = HideGlobalTimerDelay;
    if (HideGlobalTimerDelay) pattern.GlobalSpawnBufferDelay = 0;
    pattern.HidePatternCompatibility = HidePatternCompatibility;
    // The enabled flag may stay set, because the chooser skips the compatibility filter when the
    // list is empty.
    if (HidePatternCompatibility) pattern.PatternCompatibilityList.clear();
    pattern.HidePatternProbability = HidePatternProbability;
    // The neutral weight is 1, not 0: the chooser gives a pattern of weight 0 no share, while
    // equal weights of 1 give every candidate the same chance.
    if (HidePatternProbability) pattern.PatternProbabilityValue = 1;
    for (PatternSpawnPointData& point : pattern.SpawnPointDataList) {
      point.HideSpawnPointOffset = HideSpawnPointOffset;
      if (HideSpawnPointOffset) point.SpawnPointOffset = {};
      for (PatternEntityData& entity : point.PatternEntityDataList) {
        entity.HideEntityDelay = HideSpawnPointEntityDelay;
        if (HideSpawnPointEntityDelay) entity.EntityDelay = 0;
        entity.HideEntityPosition = HideSpawnPointEntityPos;
        if (HideSpawnPointEntityPos) entity.EntityPosition = {};
        entity.HideEntityDestination = HideEntityDestination;
        // Player is also what a new entity record starts with.
        if (HideEntityDestination) entity.DestinationType = PatternEntityData::EditorSpawnPointType::Player;
      }
    }
  }
}

}  // namespace game
