// The pattern spawner at full stretch: 8 pattern timers of 50 warned balls each running side by side while 91 balls
// are in play; frame cost and heap allocations per frame, with the same 91 balls and no spawner beside it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/entities/golf_ball.h"
#include "game/pool/pool_controller.h"
#include "game/spawner/spawn_controller.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics_system.h"

namespace {

using ObjectType = game::PoolController::ObjectType;
// Compares the frame cost of a busy pattern spawner with that of the same number of balls placed
// by hand. SpawnerBench writes its JSON data to a temporary folder, loads a small scene from it
// and then steps the engine one frame at a time. With patterns the spawner supplies the balls;
// without them TopUp does, and in both cases Frame trims the field back to this number. Collect
// rebuilds the shared list of live balls that TopUp, Frame and Live work from. Both benchmarks run
// 600 frames before they start counting allocations.
constexpr size_t kLiveBalls = 91;
// Must stay a multiple of five, because Patterns divides it evenly over five spawn points, ten
// balls at each.
constexpr int kEntities = 50;

// One pattern of 50 balls over five spawn points, each warned for 0.8 s, their delays spread over a second.
std::string Patterns() {
  std::string points;
  for (int point = 0; point < 5; ++point) {
    std::string entities;
    for (int i = 0; i < kEntities / 5; ++i) {
      // The std::string wrapper is needed: the conditional yields a plain character pointer, and
      // two of those cannot be added. Delays run from 0 for the first ball of a point to 0.9 for
      // the tenth.
      entities += (i > 0 ? ", " : "") + std::string(R"({"EntityType": "GolfBall", "EntityDelay": )") +
                  std::to_string(0.1 * i) +
                  R"(, "UseIndicator": true, "IndicatorDelay": 0.8, "IndicatorDelayAfterSpawn": 0.3,
                      "IndicatorObjectType": "WarningIndicator"})";
    }
    points += (point > 0 ? ", " : "") +
              std::string(R"({"SpawnPointType": "AnySpawnPoint", "ExcludingSpawnPointList": [],
      "PatternEntityDataList": [)") +
              entities + "]}";
  }
  // The key Pattern1 has to match the name in the scene's PatternList below.
  return R"({"PatternDictionary": {"Pattern1": {"SpawnPointDataList": [)" + points + "]}}}";
}

class SpawnerBench {
 public:
  // Order matters here: the data files are written and the asset root set before the scene that
  // names them is loaded.
  explicit SpawnerBench(bool withPatterns) {
    // The process id keeps two bench processes running at once out of each other's files.
    folder_ = std::filesystem::temp_directory_path() / ("fairway-bench-spawner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "data");
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the scene load. An empty dictionary leaves the spawner in the scene with no pattern
    // to run.
    std::ofstream(folder_ / "data" / "patterns.json") << (withPatterns ? Patterns() : R"({"PatternDictionary": {}})");
    std::ofstream(folder_ / "data" / "entities.json")
        << R"({"EntityDataDictionary": {"GolfBall": {"ObjectType": "GolfBall"}}})";
    // Balls and indicators carry CanGrow and start at 100 each; the eight timers do not carry it.
    std::ofstream(folder_ / "data" / "pools.json") << R"({
      "PooledDefaultDictionary": [{"Type": "PatternSpawnTimer", "ObjectPrefab": "Timer", "Amount": 8}],
      "PooledObjectDictionary": [
        {"Type": "GolfBall", "ObjectPrefab": "Golf Ball", "Amount": 100, "ConfigurationFlags": ["CanGrow"]},
        {"Type": "WarningIndicator", "ObjectPrefab": "Indicator", "Amount": 100, "ConfigurationFlags": ["CanGrow"]}]})";
    runtime::Assets::SetRoots({folder_});
    engine_ = std::make_unique<runtime::Engine>();
    engine_->AddSystem(std::make_unique<runtime::PhysicsSystem>())->SetGravity({0, 0});
    // The shipped ball and indicator without pictures; the interval keeps 8 patterns running at once.
    auto result = runtime::SceneLoader::LoadText(*engine_, R"({
      "layers": ["Default", "Ball"],
      "templates": [
        {"name": "Golf Ball", "layer": "Ball", "components": [
          {"type": "SpriteRenderer"}, {"type": "Rigidbody2D", "gravityScale": 0, "fixedRotation": true},
          {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.2},
          {"type": "GolfBall", "ObjectType": "GolfBall", "_movementSpeed": 15, "_moveToWorldSpeed": 4,
           "_moveToWorldRandomTime": [0.5, 1.5], "_liveTimeAfterShooting": 2}]},
        {"name": "Indicator", "components": [{"type": "WarningIndicator", "ObjectType": "WarningIndicator"}],
         "children": [{"name": "Sprite", "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "Timer", "components": [{"type": "PatternSpawnTimer"}]}],
      "objects": [
        {"name": "PoolController", "components": [{"type": "PoolController", "_poolCollection": "data/pools.json"}]},
        {"name": "AssetController", "components": [{"type": "AssetController", "PatternAsset": "data/patterns.json",
          "EntityAsset": "data/entities.json"}]},
        {"name": "SpawnController", "components": [{"type": "SpawnController", "_basePatternSpawnRate": 0.315,
          "_numberOfPatternNotToOverlap": 0, "_allowPatternSpawnWhenGameNotPlaying": true,
          "_scoreDifficultyDataList": [{"ScoreRange": [0, 100], "PatternList": ["Pattern1"]}],
          "_spawnPointDataList": [
            {"_spawnPointType": "SpawnPoint1", "_spawnPointTransform": "SpawnController/A", "SpawnpointRadiusRange": [0, 0.5]},
            {"_spawnPointType": "SpawnPoint2", "_spawnPointTransform": "SpawnController/B", "SpawnpointRadiusRange": [0, 0.5]},
            {"_spawnPointType": "SpawnPoint3", "_spawnPointTransform": "SpawnController/C", "SpawnpointRadiusRange": [0, 0.5]},
            {"_spawnPointType": "SpawnPoint4", "_spawnPointTransform": "SpawnController/D", "SpawnpointRadiusRange": [0, 0.5]},
            {"_spawnPointType": "SpawnPoint5", "_spawnPointTransform": "SpawnController/E", "SpawnpointRadiusRange": [0, 0.5]}]}],
         "children": [{"name": "A", "position": [-10.5, 0]}, {"name": "B", "position": [10.5, 0]},
                      {"name": "C", "position": [0, 8]}, {"name": "D", "position": [0, -8]},
                      {"name": "E", "position": [-10.5, 6]}]},
        {"name": "Field"}]})",
                                                 "bench/spawner.json", engine_->Scenes().Templates());
    // Nothing below can work without the scene, and a constructor has no benchmark state to report
    // through, so a failed load ends the process.
    if (!result) std::abort();
    // These objects come from the loaded scene, so the lookups must follow the load. The pointers
    // are borrowed and must not be used once the engine is gone.
    pool_ = game::PoolController::Instance();
    spawner_ = game::SpawnController::Instance();
    field_ = engine_->Find("Field");
    // Room for far more than 91 balls, so refilling the list in Collect adds no allocations of its
    // own to the measured count.
    live_.reserve(512);
  }
  // The engine goes first, while its data still exists. The cache and roots are global and outlive
  // this object, and the next bench in the process writes different patterns to the same path, so
  // both are reset here.
  ~SpawnerBench() {
    engine_.reset();
    runtime::AssetCache::Clear();
    runtime::Assets::SetRoots({});
    std::filesystem::remove_all(folder_);
  }

  // Without patterns the bench itself keeps the field at 91 balls.
  void TopUp() {
    // The index is both the running count and the grid slot, 13 to a row: ball 0 lands at (-6, -3)
    // and ball 90 at (6, 3).
    for (size_t i = Live(); i < kLiveBalls; ++i) {
      runtime::GameObject* ball = pool_->GetPooledObject(ObjectType::GolfBall);
      // An empty-handed pool ends the top-up early, leaving fewer than 91 balls; the live_balls
      // counter would show it.
      if (ball == nullptr) return;
      ball->SetParent(field_);
      ball->GetTransform().SetPosition({static_cast<float>(i % 13) - 6, static_cast<float>(i / 13) - 3, 0});
      // Switched on last, so the ball comes into play with its parent and position already set.
      ball->SetActive(true);
    }
  }

  void Frame(bool topUp) {
    engine_->Frame(20000);
    if (topUp) TopUp();
    // Balls beyond 91 leave play as flags and geese would take them, oldest first.
    Collect();
    // With 94 balls, i runs from 91 to 93 and entries 0 to 2 go back. The list is not rebuilt
    // inside the loop, so the indices hold; it still lists the returned balls until the next
    // Collect.
    for (size_t i = kLiveBalls; i < live_.size(); ++i) live_[i - kLiveBalls]->ReturnToPool();
  }

  // Rebuilds the list on each call, so do not call it while walking live_.
  size_t Live() {
    Collect();
    return live_.size();
  }
  int Timers() const { return spawner_->RunningTimerCount(); }

 private:
  // The balls in play, oldest first (each container keeps the order they were placed in).
  void Collect() {
    live_.clear();
    // TopUp parents its balls to the field, while the spawner has a container of its own, which
    // may be null.
    for (runtime::GameObject* container : {field_, spawner_->SpawnedEntityContainer()}) {
      if (container == nullptr) continue;
      for (runtime::ObjectHandle handle : container->Children()) {
        runtime::GameObject* object = handle.Get();
        game::GolfBall* ball = object != nullptr ? object->GetComponent<game::GolfBall>() : nullptr;
        // Inactive balls are out of play and are skipped, as are children without a GolfBall
        // component.
        if (ball != nullptr && object->ActiveSelf()) live_.push_back(ball);
      }
    }
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Engine> engine_;
  game::PoolController* pool_ = nullptr;
  game::SpawnController* spawner_ = nullptr;
  runtime::GameObject* field_ = nullptr;
  std::vector<game::GolfBall*> live_;
};

void BM_SpawnerFrame(benchmark::State& state) {
  SpawnerBench bench(true);
  // Past the first patterns and the pools' growth.
  for (int i = 0; i < 600; ++i) bench.Frame(false);
  // Read after the warm-up, so building the scene and growing the pools stay out of the average.
  const int64_t before = fairway_bench::HeapAllocations();
  int64_t timers = 0;
  int64_t live = 0;
  for (auto _ : state) {
    bench.Frame(false);
    timers += bench.Timers();
    // Live walks the containers again inside the timed loop, so the frame time includes this
    // counting, here and in the comparison below.
    live += static_cast<int64_t>(bench.Live());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(fairway_bench::HeapAllocations() - before) / frames;
  state.counters["timers"] = static_cast<double>(timers) / frames;
  state.counters["live_balls"] = static_cast<double>(live) / frames;
  state.counters["entities_per_timer"] = kEntities;
}
// With no fixed iteration count the library may call the function several times, each call
// building a new scene and repeating the warm-up.
BENCHMARK(BM_SpawnerFrame)->Unit(benchmark::kMicrosecond);

void BM_SameBallsWithoutSpawner(benchmark::State& state) {
  SpawnerBench bench(false);
  // Fills the field first, so the warm-up frames already carry the full load.
  bench.TopUp();
  for (int i = 0; i < 600; ++i) bench.Frame(true);
  const int64_t before = fairway_bench::HeapAllocations();
  int64_t live = 0;
  for (auto _ : state) {
    bench.Frame(true);
    live += static_cast<int64_t>(bench.Live());
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(fairway_bench::HeapAllocations() - before) / frames;
  // Compare with the same counter above: the two frame times are comparable as far as these
  // averages agree.
  state.counters["live_balls"] = static_cast<double>(live) / frames;
}
BENCHMARK(BM_SameBallsWithoutSpawner)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
