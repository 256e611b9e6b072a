// Carries out one pattern: counts each entity's delays every frame, shows its warning indicator where the
// pattern asks for one, spawns it through the spawn controller, and is finished when nothing is left to do.
//
// The pattern's records are read, never written: the clocks and flags of a run live here, in storage the timer
// keeps between runs, so a pooled timer carries out pattern after pattern without allocating.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/pool/pooled_object.h"
#include "game/spawner/pattern_asset.h"
#include "game/spawner/spawn_types.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class SpawnController;

class PatternSpawnTimer : public PooledObject {
 public:
  using PatternType = SpawnTypes::PatternType;

  // Room for a large pattern, made when the pool builds the timer, so a first run in play allocates nothing.
  static constexpr size_t kPointRoom = SpawnTypes::kSpawnPointTypeCount;
  static constexpr size_t kEntityRoom = 128;

  PatternSpawnTimer();
  static void Describe(runtime::TypeBuilder<PatternSpawnTimer>& type);

  // Before activation. The asset keeps the pattern's records alive while the timer reads them.
  void Setup(PatternType patternType, const PatternData* patternData, std::shared_ptr<const PatternAsset> asset);
  void Setup() override {}
  void ReturnToPool() override {}

  bool PatternSpawnFinished() const { return remainingPoints_ == 0; }
  PatternType GetPatternType() const { return _patternType; }
  // Indicators of this run still on the field.
  int32_t ActiveIndicatorCount() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  // One entity's run: its two clocks, its indicator and where that indicator stood.
  struct EntityRun {
    float entityDelayTimer = 0;
    float indicatorTimer = 0;
    runtime::ObjectHandle indicator;
    uint32_t indicatorActivation = 0;
    runtime::Vec3 indicatorPlace;
    bool indicatorPlaced = false;
    bool indicatorFinished = false;
    bool spawnedEntity = false;
    bool done = false;
  };
  // A place of the pattern and its entities' runs, `count` of them from `first`.
  struct PointRun {
    const PatternSpawnPointData* data = nullptr;
    size_t first = 0;
    size_t count = 0;
    int32_t remaining = 0;
  };
  enum class Step : int32_t { Waiting, Done };

  Step Advance(SpawnController& spawner, const PatternSpawnPointData& point, const PatternEntityData& entity,
               EntityRun& run, float deltaTime);
  std::optional<runtime::Vec3> FindPlace(SpawnController& spawner, const PatternSpawnPointData& point);
  std::optional<SpawnTypes::EditorSpawnPointType> DrawSpawnPoint(
      std::span<float> weights, const std::vector<SpawnTypes::EditorSpawnPointType>& excluding) const;
  std::optional<SpawnTypes::EditorEntityType> DrawEntityType(
      const std::vector<SpawnTypes::EditorEntityType>& excluding);
  void PlaceIndicator(SpawnController& spawner, const PatternEntityData& entity, EntityRun& run);
  void RemoveIndicator(const PatternEntityData& entity, EntityRun& run);
  void Spawn(SpawnController& spawner, const PatternEntityData& entity, runtime::Vec3 position,
             SpawnTypes::EditorEntityType type);
  void Clear();
  int32_t Detail() const { return static_cast<int32_t>(_patternType); }

  PatternType _patternType = PatternType::Pattern1;
  std::vector<PointRun> _activePatternSpawnPointDataList;
  std::vector<EntityRun> entityRuns_;
  int32_t remainingPoints_ = 0;
  std::shared_ptr<const PatternAsset> asset_;

  // This frame's weights: each draw takes its pick out, so entities due together get different ones.
  std::array<float, SpawnTypes::kSpawnPointTypeCount> spawnPointWeights_{};
  std::array<float, SpawnTypes::kSpawnPointTypeCount> destinationWeights_{};
  std::array<float, SpawnTypes::kEntityTypeCount> entityTypeWeights_{};
  size_t spawnPointWeightCount_ = 0;
};

}  // namespace game
