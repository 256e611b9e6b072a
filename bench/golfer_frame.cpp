// One frame of the game scene in play with the golfer walking back and forth, swinging and drawn, 100 golf balls
// on the field and the camera following: frame cost and heap allocations per frame (aim 0). The argument 1 runs
// the same frames as a headless run does by default, drawn only when a screenshot asks (here: never).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "bench/support/allocation_counter.h"
#include "game/core/world_controller.h"
#include "game/pool/pool_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/transform.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace {

constexpr int kBalls = 100;
constexpr int kTurnFrames = 80;  // the golfer turns round every 1.6 s, long before a bound

// Balls above and below the golfer's lane, so its swings never shoot them away and the field stays full.
void PlaceBalls() {
  game::PoolController* pool = game::PoolController::Instance();
  runtime::GameObject* container = game::WorldController::Instance()->ItemContainer();
  std::mt19937 random(5);
  std::uniform_real_distribution<float> x(-10, 10);
  std::uniform_real_distribution<float> y(6.5f, 9);
  for (int i = 0; i < kBalls; ++i) {
    runtime::GameObject* ball = pool->GetPooledObject(game::PoolController::ObjectType::GolfBall);
    if (ball == nullptr) return;
    ball->SetParent(container);
    ball->GetTransform().SetPosition({x(random), (i % 2 == 0 ? 1.0f : -1.0f) * y(random), 0});
    ball->SetActive(true);
  }
}

void BM_GolferFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_bench_golfer_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  runtime::LaunchOptions options;
  options.headless = true;
  options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
  options.dataDir = folder.string();
  const bool drawn = state.range(0) == 0;
  // Drawn: the software drawing counts, as in the window.
  options.settingOverrides = {drawn ? "render.draw=every" : "render.draw=asked"};
  const int32_t quiet = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  {
    runtime::Host host(options);
    runtime::Result ready = host.Start();
    if (ready) ready = host.LoadFirstScene();
    if (!ready) {
      state.SkipWithError(ready.error.c_str());
      runtime::Log::RemoveListener(quiet);
      return;
    }
    host.StepFrames(5);
    game::UIController::Instance()->DisplayUIGame();
    host.StepFrames(60);
    PlaceBalls();
    const std::string right = "right";
    const std::string left = "left";
    bool goingRight = true;
    host.PushKey(right, true);
    // Two turns before counting: every pooled swing, sound player and raster is made by then.
    host.StepFrames(3 * kTurnFrames);
    int64_t frames = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
      if (frames % kTurnFrames == 0) {
        host.PushKey(goingRight ? right : left, false);
        goingRight = !goingRight;
        host.PushKey(goingRight ? right : left, true);
      }
      const int64_t before = fairway_bench::HeapAllocations();
      host.StepFrame();
      allocations += fairway_bench::HeapAllocations() - before;
      ++frames;
    }
    int live = 0;
    game::PoolController* pool = game::PoolController::Instance();
    for (runtime::GameObject* ball : pool->PooledObjects(game::PoolController::ObjectType::GolfBall)) {
      live += ball->ActiveInHierarchy() ? 1 : 0;
    }
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["balls"] = live;
    state.SetLabel(drawn ? "drawn every frame" : "drawn when asked");
  }
  runtime::Log::RemoveListener(quiet);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_GolferFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
