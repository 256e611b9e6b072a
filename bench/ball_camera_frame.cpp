// A round's moving parts without the golfer: 100 pooled golf balls rolling in, resting, shot and reused, and the
// camera following a moving target within bounds while shaking now and then; frame cost and allocations per frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/camera/camera_controller.h"
#include "game/entities/golf_ball.h"
#include "game/pool/pool_controller.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics_system.h"
#include "runtime/tween/tween_system.h"

namespace {

using ObjectType = game::PoolController::ObjectType;
// Matches the Amount in the pools.json written below; change both together, or the pool starts
// with a different number of balls than TopUp wants.
constexpr int kBalls = 100;

// Holds a small engine with pool, field, camera rig and an empty Golfer object for the camera to
// follow. Construction loads the scene, TopUp puts balls into play, and each Frame moves the
// target, shoots, runs the engine and clears out finished balls.
class RoundBench {
 public:
  RoundBench() {
    folder_ = std::filesystem::temp_directory_path() / ("fairway-bench-balls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "data");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene's PoolController refers to it.
    std::ofstream(folder_ / "data" / "pools.json") << R"({"PooledObjectDictionary": [
      {"Type": "GolfBall", "ObjectPrefab": "Golf Ball", "Amount": 100, "ConfigurationFlags": ["CanGrow"]}]})";
    // Has to come before the scene is loaded, because the scene names data/pools.json relative to
    // this root.
    runtime::Assets::SetRoots({folder_});
    engine_ = std::make_unique<runtime::Engine>();
    engine_->AddSystem(std::make_unique<runtime::PhysicsSystem>())->SetGravity({0, 0});
    engine_->AddSystem(std::make_unique<runtime::TweenSystem>());
    // The shipped ball template and camera rig, without pictures.
    auto result = runtime::SceneLoader::LoadText(*engine_, R"({
      "layers": ["Default", "Ball"],
      "templates": [{"name": "Golf Ball", "layer": "Ball", "components": [
        {"type": "SpriteRenderer"}, {"type": "Rigidbody2D", "gravityScale": 0, "fixedRotation": true},
        {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.2},
        {"type": "GolfBall", "ObjectType": "GolfBall", "_movementSpeed": 15, "_moveToWorldSpeed": 4,
         "_moveToWorldRandomTime": [0.5, 1.5], "_liveTimeAfterShooting": 2}]}],
      "objects": [
        {"name": "PoolController", "components": [{"type": "PoolController", "_poolCollection": "data/pools.json"}]},
        {"name": "Field"},
        {"name": "Golfer"},
        {"name": "CameraController", "components": [{"type": "CameraController", "_cameraUpdateLoop": "LateUpdate",
          "_configurationFlags": ["EnableZoomControls", "EnableCameraShake", "FollowTarget", "MovementBounds"],
          "_cameraZoomTargetDictionary": {"View_MainMenu": -12, "View_GameStart": -11, "View_Game": -10, "View_GameOver": -12},
          "_cameraZoomTransform": "CameraController/Zoom", "_cameraShakeTransform": "CameraController/Zoom/Shake",
          "_followTargetTransform": "Golfer", "_cameraBoundingDistanceFromOrigin": [8.5, 3.5]}],
         "children": [{"name": "Zoom", "children": [{"name": "Shake", "children": [{"name": "Main Camera"}]}]}]}]})",
                                                 "bench/balls.json", engine_->Scenes().Templates());
    // A constructor has no result to return, and without the scene the lookups below would have
    // nothing to find.
    if (!result) std::abort();
    pool_ = game::PoolController::Instance();
    field_ = engine_->Find("Field");
    golfer_ = engine_->Find("Golfer");
    camera_ = game::CameraController::Instance();
  }
  ~RoundBench() {
    // The engine goes first, while the asset cache and roots its objects were loaded with still
    // stand; the folder goes last.
    engine_.reset();
    runtime::AssetCache::Clear();
    runtime::Assets::SetRoots({});
    std::filesystem::remove_all(folder_);
  }

  // Places balls on a ring beyond the field's middle until 100 are in play, as the spawner would.
  void TopUp() {
    // Starts at the number already in play, so 97 balls lead to three new ones.
    for (int i = static_cast<int>(inPlay_.size()); i < kBalls; ++i) {
      // With no ball to be had, the field stays short until the next refill.
      runtime::GameObject* object = pool_->GetPooledObject(ObjectType::GolfBall);
      if (object == nullptr) return;
      // 0.7 radians a ball makes nine balls go just past a full turn, so the next nine land
      // slightly beside them. next_ carries on between calls.
      const float angle = static_cast<float>(next_++) * 0.7f;
      object->SetParent(field_);
      object->GetTransform().SetPosition({std::cos(angle) * 10, std::sin(angle) * 7, 0});
      // Switched on after parent and position are set, so a reused ball does not wake up where it
      // last lay.
      object->SetActive(true);
      inPlay_.push_back(object->GetComponent<game::GolfBall>());
    }
  }

  void Frame() {
    ++frame_;
    const float t = static_cast<float>(frame_) * 0.02f;
    // The path swings to 9 and 6, past the camera's bounds of 8.5 and 3.5, so the limits come into
    // play too.
    golfer_->GetTransform().SetPosition({std::cos(t) * 9, std::sin(t * 1.3f) * 6, 0});
    // One swing every few frames, and a shake every two seconds.
    if (frame_ % 5 == 0 && !inPlay_.empty()) {
      // Walks through the list one ball per swing: with 100 balls, frame 505 gives 101 % 100, the
      // second ball. The check for an empty list also keeps the modulo from dividing by zero.
      game::GolfBall* ball = inPlay_[static_cast<size_t>(frame_ / 5) % inPlay_.size()];
      ball->Shoot({std::cos(t * 3), std::sin(t * 3)});
    }
    if (frame_ % 100 == 0) camera_->ShakeCamera(0.3f, 0.2f, true);
    engine_->Frame(20000);
    // Must come before TopUp: the pool can hand a finished ball out again, and a stale entry would
    // then put it in the list twice.
    std::erase_if(inPlay_, [](const game::GolfBall* ball) { return !ball->IsActiveAndEnabled(); });
    // Every 50 frames, so the number in play sinks between refills.
    if (frame_ % 50 == 0) TopUp();
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<runtime::Engine> engine_;
  game::PoolController* pool_ = nullptr;
  game::CameraController* camera_ = nullptr;
  runtime::GameObject* field_ = nullptr;
  runtime::GameObject* golfer_ = nullptr;
  // Borrowed pointers; the objects belong to the engine's scene and must not be used after engine_
  // is reset.
  std::vector<game::GolfBall*> inPlay_;
  int64_t frame_ = 0;
  int next_ = 0;
};

// The scene is built and run for 200 frames outside the timed loop. Refills, shots and shakes
// happen inside Frame, so their cost is part of the result, spread over the iterations.
void BM_BallsAndCameraFrame(benchmark::State& state) {
  RoundBench bench;
  bench.TopUp();
  for (int i = 0; i < 200; ++i) bench.Frame();  // past the first roll-ins and the pool's first growth
  const int64_t before = fairway_bench::HeapAllocations();
  for (auto _ : state) bench.Frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(fairway_bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BallsAndCameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
