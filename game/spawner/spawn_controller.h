// The pattern spawner: during a round it chooses patterns by difficulty, weight, compatibility and recent history,
// hands each to a pooled timer that spawns its entities over time, and offers the timers their places (spawn
// points and areas) and the capped spawning of entities from the pools.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/pool/pool_collection.h"
#include "game/spawner/difficulty_data.h"
#include "game/spawner/entity_asset.h"
#include "game/spawner/pattern_asset.h"
#include "game/spawner/pattern_chooser.h"
#include "game/spawner/spawn_area_data.h"
#include "game/spawner/spawn_point_data.h"
#include "game/spawner/spawn_reports.h"
#include "game/spawner/spawn_types.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class Collider2D;
class Transform;
}  // namespace runtime

namespace game {

class PatternSpawnTimer;

class SpawnController : public runtime::Component, public runtime::Singleton<SpawnController> {
 public:
  using EditorEntityType = SpawnTypes::EditorEntityType;
  using EntityType = SpawnTypes::EntityType;
  using EditorSpawnPointType = SpawnTypes::EditorSpawnPointType;
  using SpawnPointType = SpawnTypes::SpawnPointType;
  using SpawnPointAreaType = SpawnTypes::SpawnPointAreaType;
  using PatternType = SpawnTypes::PatternType;
  using PatternSpawnPointType = SpawnTypes::PatternSpawnPointType;
  using PatternDestinationPointType = SpawnTypes::PatternDestinationPointType;
  using DifficultyType = SpawnTypes::DifficultyType;
  using DifficultyLevelType = SpawnTypes::DifficultyLevelType;

  // Bounds every retry loop of the spawner.
  static constexpr int32_t MaxLoopCount = 100;
  // Live balls beyond which spawning stops, in the tutorial and in play.
  static constexpr int32_t kTutorialBallCap = 30;
  static constexpr int32_t kPlayingBallCap = 90;
  // Children the two containers have room for before they grow.
  static constexpr size_t kEntityContainerRoom = 256;
  static constexpr size_t kTimerContainerRoom = 32;

  static void Describe(runtime::TypeBuilder<SpawnController>& type);

  // Balls the spawner placed that are still in play; it caps the spawner and may dip below 0 until a round starts.
  // It lives on the instance, so a second engine (another test in the same process) starts from 0.
  int32_t SpawnedGolfBallCount() const { return spawnedGolfBallCount_; }
  void SetSpawnedGolfBallCount(int32_t count) { spawnedGolfBallCount_ = count; }

  // A round can start at a chosen difficulty: the designer's start score (or level) is added as the round begins.
  void SetManualScore();
  // Spawns Pattern<n> every base interval while automatic spawning is idle; numbers outside 1..50 do nothing.
  void SpawnPattern(int32_t patternNumber);
  void StopSpawningPattern();
  // The next pattern is a first one again, with no history; the running timers go back to the pool.
  void Reset();

  int32_t SpawnPointCount() const { return static_cast<int32_t>(_spawnPointDataList.size()); }
  bool CanSpawnPattern() const { return _patternSpawnTimer <= 0; }
  runtime::GameObject* SpawnedEntityContainer() const { return _spawnedEntityContainer.Get(); }
  runtime::GameObject* PatternSpawnTimerContainer() const { return _patternSpawnTimerContainer.Get(); }
  PatternType CurrentPattern() const { return _currentPattern; }
  PatternType PreviousPattern() const { return _previousPattern; }
  PatternType NextPattern() const { return _nextPattern; }
  int32_t RunningTimerCount() const { return static_cast<int32_t>(_patternSpawnTimerList.size()); }
  const std::vector<PatternType>& PatternHistory() const { return _patternHistoryList; }
  float PatternSpawnTimerValue() const { return _patternSpawnTimer; }
  // The difficulty row in force now (the higher of the score's and the play time's), -1 without rows, and how
  // it bends the world's timed spawns and the golfer's health restore.
  int32_t CurrentDifficultyRow() const;
  DifficultyScaling CurrentScaling() const;

  // A spawn point's place, scattered within its radius range; (0, 0, 0) for a place that is no spawn point here.
  runtime::Vec3 GetSpawnPosition(EditorSpawnPointType spawnPointType) const;
  runtime::GameObject* GetSpawnPointTransform(EditorSpawnPointType spawnPointType) const;
  runtime::Vec2 GetSpawnPointVector(SpawnPointType spawnPointType) const;
  runtime::Vec2 GetSpawnPointVectorWithBuffer(SpawnPointType spawnPointType) const;
  void MoveSpawnPointPosition(SpawnPointType spawnPointType, runtime::Vec2 position);
  // Empty when the kind has no areas (logged once).
  std::optional<runtime::Vec3> GetSpawnPositionFromArea(SpawnPointAreaType areaType);
  std::optional<runtime::Vec3> GetSpawnPositionFromAreaWithExclusion(SpawnPointAreaType areaType,
                                                                     SpawnPointAreaType excludingAreaType);
  // Within every area of the kind; a kind with no areas holds nothing.
  bool IsPositionInsideArea(SpawnPointAreaType areaType, runtime::Vec3 position) const;

  // The three ways a timer places an entity. All place it the same way: no entity walks to a destination yet.
  // Nothing happens while the live ball count is above the cap, and only balls count towards it.
  void SpawnEntityGameObject(EditorEntityType entityType, runtime::Vec3 position);
  void SpawnEntityGameObjectWithTransform(EditorEntityType entityType, runtime::Vec3 position,
                                          runtime::GameObject* destinationTransform);
  void SpawnEntityGameObjectWithDestination(EditorEntityType entityType, runtime::Vec3 position,
                                            runtime::Vec3 destinationPosition);
  // From the pool of the entity's entry; null for Any, an entity without an entry or an empty pool.
  runtime::GameObject* GetEntityGameObject(EditorEntityType entityType);

  // Design-time tool: a new spawn point child at the position, with the lowest unused type.
  void AddSpawnpoint(runtime::Vec2 spawnPointPosition);
  // The same for scripts and bindings, which pass the two coordinates as numbers.
  void AddSpawnpointAt(float x, float y) { AddSpawnpoint({x, y}); }

  SpawnReports& Reports() { return reports_; }
  const PatternAsset* GetPatternAsset() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  PatternChooser::Tables Tables() const;
  int32_t CurrentScore() const;
  float SecondsPlayed() const;
  PatternType ChoosePattern();
  void AutomaticSpawn(const PatternAsset& asset);
  void LaunchTimer(PatternType pattern, const PatternData* data, const std::shared_ptr<const PatternAsset>& asset);
  void ReturnTimers();
  void RememberPattern();
  runtime::Routine ManualPatternSpawn(PatternType pattern);
  bool PlaceIsFree(runtime::Vec3 place, const std::vector<std::string>& layers, float radius);
  runtime::Vec3 DrawPlace(SpawnPointAreaType areaType, size_t area) const;
  size_t AreaCount(SpawnPointAreaType areaType) const;

  std::vector<SpawnPointData> _spawnPointDataList;
  bool _useSpawnPointArea = false;
  bool _useCircle = false;
  bool _useRectangle = false;
  bool _useBounds = false;
  std::vector<SpawnPointAreaCircleData> _spawnPointAreaCircleList;
  std::vector<SpawnPointAreaRectangleData> _spawnPointAreaRectangleList;
  std::vector<SpawnPointAreaBoundsData> _spawnPointAreaBoundsList;
  float _basePatternSpawnRate = 1;
  float _patternSpawnTimer = 0;
  uint32_t _numberOfPatternNotToOverlap = 1;
  bool _allowPatternSpawnWhenGameNotPlaying = false;
  PatternType _currentPattern = PatternType::Pattern1;
  PatternType _previousPattern = PatternType::Pattern1;
  PatternType _nextPattern = PatternType::Pattern1;
  int32_t _patternHistoryMaxCount = 20;
  std::vector<PatternType> _patternHistoryList;
  DifficultyType _difficultyType = DifficultyType::Score;
  int32_t _currentScore = 0;
  int32_t _currentLevel = 0;
  std::vector<ScoreDifficultyData> _scoreDifficultyDataList;
  std::vector<LevelDifficultyData> _levelDifficultyDataList;
  std::vector<TimeDifficultyData> _timeDifficultyDataList;
  runtime::ObjectHandle _spawnedEntityContainer;
  runtime::ObjectHandle _patternSpawnTimerContainer;
  std::vector<runtime::Handle<PatternSpawnTimer>> _patternSpawnTimerList;
  // Point into the pattern asset, which stays loaded while `patternAsset_` holds it.
  const PatternData* _currentPatternData = nullptr;
  const PatternData* _previousPatternData = nullptr;
  const PatternData* _nextPatternData = nullptr;
  bool _isFirstPatternSpawn = true;
  std::vector<PatternType> _activePatternHistoryList;
  runtime::RoutineHandle _manualPatternSpawnCoroutine;

  int32_t spawnedGolfBallCount_ = 0;
  float density_ = 1;  // "game.density": patterns come this many times as often, and the cap is as many times higher
  PatternChooser chooser_;
  SpawnReports reports_;
  std::vector<runtime::Collider2D*> overlaps_;
};

}  // namespace game
