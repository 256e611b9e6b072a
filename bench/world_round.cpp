// A round at normal density in the shipped scene: the golfer walks and swings among the world's own geese,
// crocodiles, eggs, bushes, coins and items, with a ball supply standing in for the pattern spawner. Reports the
// frame cost (median, 99th percentile), the physics step's share of it, allocations per frame in the steady part,
// and what a burst of ten coins costs the save file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/transform.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace {

using ObjectType = game::PoolController::ObjectType;
using Clock = std::chrono::steady_clock;

constexpr int kTurnFrames = 80;
constexpr int kBallSupply = 20;  // what the pattern spawner keeps on the field early in a round

int64_t Now() { return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count(); }

// The last physics-step callback of a fixed step marks where the physics step begins...
class StepStart : public runtime::Component {
 public:
  StepStart() { UsePhases(PhaseFlags::FixedUpdate); }
  int64_t at = 0;

 protected:
  void FixedUpdate() override { at = Now(); }
};

// ... and the first system after physics marks where it and its contact callbacks end.
class StepEnd : public runtime::System {
 public:
  explicit StepEnd(const StepStart* start) : start_(start) {}
  void OnFixedStep(float) override { physicsNanos += Now() - start_->at; }
  int64_t physicsNanos = 0;

 private:
  const StepStart* start_;
};

// The shipped scene with a golfer that cannot die, so the round never ends while it is measured.
class Round {
 public:
  Round() {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_bench_round_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::ifstream in(std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    const std::string health = "\"_maxHealth\": 10,";
    if (const size_t at = scene.find(health); at != std::string::npos) {
      scene.replace(at, health.size(), "\"_maxHealth\": 1000000,");
    }
    std::ofstream(folder_ / "Game.json") << scene;
    quiet_ = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 7;
    options.sceneFile = (folder_ / "Game.json").string();
    options.dataDir = (folder_ / "data").string();
    options.settingOverrides = {"render.draw=every"};  // drawn in software every frame, as its figures say
    host_ = std::make_unique<runtime::Host>(options);
    runtime::Result ready = host_->Start();
    if (ready) ready = host_->LoadFirstScene();
    if (!ready) {
      error_ = ready.error;
      return;
    }
    host_->StepFrames(5);
    // A fresh data folder is a first start: the age gate asks first.
    if (game::UIPrivacyController* privacy = game::UIPrivacyController::Instance()) {
      privacy->SubmitPrivacyOverThirteen();
      host_->StepFrames(5);
    }
    // A returning player's round: under the tutorial nothing is scored and no coin is paid.
    game::SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
    game::UIController::Instance()->DisplayUIGame();
    host_->StepFrames(60);
    if (!game::WorldController::Instance()->GamePlaying()) error_ = "the round did not start";
  }
  ~Round() {
    host_.reset();
    runtime::Log::RemoveListener(quiet_);
    std::filesystem::remove_all(folder_);
  }

  const std::string& Error() const { return error_; }
  runtime::Host& Host() { return *host_; }

  // Tops the field up with resting balls around the golfer, as the pattern spawner would.
  void SupplyBalls() {
    game::PoolController* pool = game::PoolController::Instance();
    int live = 0;
    for (runtime::GameObject* ball : pool->PooledObjects(ObjectType::GolfBall)) live += ball->ActiveInHierarchy();
    std::uniform_real_distribution<float> x(-10, 10);
    std::uniform_real_distribution<float> y(-8, 8);
    for (; live < kBallSupply; ++live) {
      runtime::GameObject* ball = pool->GetPooledObject(ObjectType::GolfBall);
      if (ball == nullptr) return;
      ball->SetParent(game::WorldController::Instance()->ItemContainer());
      ball->GetTransform().SetPosition({x(random_), y(random_), 0});
      ball->SetActive(true);
    }
  }

  void Steer(int64_t frame) {
    if (frame % kTurnFrames != 0) return;
    static const std::string keys[] = {"right", "up", "left", "down"};
    host_->PushKey(keys[turn_ % 4], false);
    ++turn_;
    host_->PushKey(keys[turn_ % 4], true);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  int32_t quiet_ = 0;
  std::string error_;
  std::mt19937 random_{3};
  int turn_ = 0;
};

double Percentile(std::vector<int64_t> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t index = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  return static_cast<double>(values[index]);
}

void BM_WorldRoundFrame(benchmark::State& state) {
  Round round;
  if (!round.Error().empty()) {
    state.SkipWithError(round.Error().c_str());
    return;
  }
  runtime::Engine& engine = round.Host().GetEngine();
  auto* start = engine.CreateObject("Bench Step Start")->AddComponent<StepStart>();
  auto* end = engine.AddSystem(std::make_unique<StepEnd>(start));
  // Ten seconds of play first: every pool, effect, raster and list has grown to what a round needs by then.
  for (int64_t frame = 0; frame < 500; ++frame) {
    round.Steer(frame);
    if (frame % 50 == 0) round.SupplyBalls();
    round.Host().StepFrame();
  }
  std::vector<int64_t> frameNanos;
  frameNanos.reserve(static_cast<size_t>(state.max_iterations) + 1);
  int64_t frames = 0;
  int64_t allocations = 0;
  int64_t savingFrames = 0;
  int64_t allocationsOutsideSaves = 0;
  int64_t totalNanos = 0;
  game::SaveGameController* save = game::SaveGameController::Instance();
  end->physicsNanos = 0;
  const int64_t outsideBefore = fairway_bench::OutsideAllocations();
  for (auto _ : state) {
    state.PauseTiming();
    round.Steer(frames);
    if (frames % 50 == 0) round.SupplyBalls();
    state.ResumeTiming();
    const int64_t allocated = fairway_bench::HeapAllocations();
    const int32_t writes = save->WriteCount();
    const int64_t began = Now();
    round.Host().StepFrame();
    const int64_t took = Now() - began;
    const int64_t made = fairway_bench::HeapAllocations() - allocated;
    allocations += made;
    // A frame that picked up coins writes the save file, and serialising the record allocates.
    if (save->WriteCount() != writes) {
      ++savingFrames;
    } else {
      allocationsOutsideSaves += made;
    }
    frameNanos.push_back(took);
    totalNanos += took;
    ++frames;
  }
  game::PoolController* pool = game::PoolController::Instance();
  const auto live = [&](ObjectType type) {
    int count = 0;
    for (runtime::GameObject* object : pool->PooledObjects(type)) count += object->ActiveInHierarchy();
    return count;
  };
  state.counters["median_us"] = Percentile(frameNanos, 0.5) / 1000;
  state.counters["p99_us"] = Percentile(frameNanos, 0.99) / 1000;
  state.counters["physics_share"] = totalNanos > 0 ? static_cast<double>(end->physicsNanos) / totalNanos : 0;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["sdl_allocations_per_frame"] =
      static_cast<double>(fairway_bench::OutsideAllocations() - outsideBefore) / static_cast<double>(frames);
  state.counters["saving_frames"] = static_cast<double>(savingFrames);
  state.counters["allocations_per_other_frame"] =
      static_cast<double>(allocationsOutsideSaves) / static_cast<double>(std::max<int64_t>(frames - savingFrames, 1));
  state.counters["geese"] = live(ObjectType::Goose);
  state.counters["crocodiles"] = live(ObjectType::Crocodile);
  state.counters["balls"] = live(ObjectType::GolfBall);
  state.counters["bushes"] = live(ObjectType::Bush);
  state.counters["playing"] = game::WorldController::Instance()->GamePlaying();
}

// Ten coins under the golfer's feet in one frame: ten coins paid, one write of the save file.
void BM_TenCoinBurst(benchmark::State& state) {
  Round round;
  if (!round.Error().empty()) {
    state.SkipWithError(round.Error().c_str());
    return;
  }
  game::SaveGameController* save = game::SaveGameController::Instance();
  game::PoolController* pool = game::PoolController::Instance();
  int64_t bursts = 0;
  int64_t writes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const runtime::Vec3 golfer = game::PlayerController::Instance()->Transform().Position();
    for (int i = 0; i < 10; ++i) {
      runtime::GameObject* coin = pool->GetPooledObject(ObjectType::Coin);
      if (coin == nullptr) break;
      coin->SetParent(game::WorldController::Instance()->ItemContainer());
      coin->GetTransform().SetPosition({golfer.x, golfer.y + 0.4f, 0});
      coin->SetActive(true);
    }
    const int32_t before = save->WriteCount();
    state.ResumeTiming();
    round.Host().StepFrames(2);
    writes += save->WriteCount() - before;
    ++bursts;
  }
  state.counters["saves_per_burst"] = static_cast<double>(writes) / static_cast<double>(bursts);
}

BENCHMARK(BM_WorldRoundFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);
BENCHMARK(BM_TenCoinBurst)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
