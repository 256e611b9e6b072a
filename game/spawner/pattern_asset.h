// The designer's patterns: for each pattern the places it spawns at and, per place, the entities with their
// delays, offsets, destinations and warning indicators. Play never changes these records: a running pattern keeps
// its clocks and flags in its timer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/pool/pool_collection.h"
#include "game/spawner/spawn_types.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"

namespace game {

struct PatternEntityData {
  using EditorEntityType = SpawnTypes::EditorEntityType;
  using EditorSpawnPointType = SpawnTypes::EditorSpawnPointType;

  EditorEntityType EntityType = EditorEntityType::Any;
  // Must be present (even empty) when EntityType is Any: an absent list is a mistake in the data.
  std::optional<std::vector<EditorEntityType>> ExcludingEntityList;
  bool HideEntityDelay = false;
  float EntityDelay = 0;
  bool HideEntityPosition = false;
  runtime::Vec2 EntityPosition;
  bool HideEntityDestination = false;
  bool UseDestination = false;
  EditorSpawnPointType DestinationType = EditorSpawnPointType::Player;
  // A scene path, resolved when the entity spawns.
  std::string TargetTransform;
  std::optional<std::vector<EditorSpawnPointType>> ExcludingDestinationList;
  runtime::Vec2 DestinationPosition;
  bool UseIndicator = false;
  // From the indicator's appearance until the entity's own delay starts counting.
  float IndicatorDelay = 0;
  // How long the indicator stays once IndicatorDelay has passed.
  float IndicatorDelayAfterSpawn = 0;
  PoolCollection::ObjectType IndicatorObjectType = PoolCollection::ObjectType::Unassigned;

  static void Describe(runtime::RecordBuilder<PatternEntityData>& record);
};

struct PatternSpawnPointData {
  using EditorSpawnPointType = SpawnTypes::EditorSpawnPointType;
  using SpawnPointAreaType = SpawnTypes::SpawnPointAreaType;

  SpawnTypes::PatternSpawnPointType PatternSpawnPointType = SpawnTypes::PatternSpawnPointType::SpawnPoint;
  EditorSpawnPointType SpawnPointType = EditorSpawnPointType::Player;
  // A scene path, resolved when used.
  std::string TargetTransform;
  runtime::Vec2 DestinationPosition;
  // Must be present (even empty) when SpawnPointType is AnySpawnPoint.
  std::optional<std::vector<EditorSpawnPointType>> ExcludingSpawnPointList;
  bool HideSpawnPointOffset = false;
  runtime::Vec2 SpawnPointOffset;
  SpawnPointAreaType SpawnPointArea = SpawnPointAreaType::Circle;
  bool ExcludeSpawnPointArea = false;
  SpawnPointAreaType ExcludingSpawnPointArea = SpawnPointAreaType::Circle;
  std::vector<PatternEntityData> PatternEntityDataList;

  static void Describe(runtime::RecordBuilder<PatternSpawnPointData>& record);
};

struct PatternData {
  bool HideGlobalTimerDelay = true;
  float GlobalSpawnBufferDelay = 0;
  bool HidePatternCompatibility = true;
  bool PatternCompatibilityEnabled = false;
  std::vector<SpawnTypes::PatternType> PatternCompatibilityList;
  bool HidePatternProbability = true;
  float PatternProbabilityValue = 1;
  std::vector<PatternSpawnPointData> SpawnPointDataList;

  static void Describe(runtime::RecordBuilder<PatternData>& record);
};

struct PatternAsset {
  bool HideGlobalTimerDelay = true;
  bool HidePatternCompatibility = true;
  bool HidePatternProbability = true;
  bool HideSpawnPointOffset = false;
  bool HideSpawnPointEntityDelay = false;
  bool HideSpawnPointEntityPos = false;
  bool HideEntityDestination = false;
  std::map<SpawnTypes::PatternType, PatternData> PatternDictionary;

  // Null when the dictionary has no such pattern.
  const PatternData* Find(SpawnTypes::PatternType pattern) const {
    auto found = PatternDictionary.find(pattern);
    return found != PatternDictionary.end() ? &found->second : nullptr;
  }

  // The editor's clean-up after a designer's change: every record takes the asset's hiding switches, and what a
  // set switch hides goes back to its default. Shipped data is already clean, so this is not run in play.
  void ApplyHidingSwitches();

  static void Describe(runtime::RecordBuilder<PatternAsset>& record);
};

}  // namespace game
