// Throughput of the object pool: a take, placement and return of a world object, a family-wide clearing of a
// full pool, a pooled effect request and a pooled sound effect's whole life, with heap allocations counted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "game/audio/audio_controller.h"
#include "game/audio/sound_effect.h"
#include "game/pool/pool_controller.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/fx/effects_system.h"

namespace {

using ObjectType = game::PoolController::ObjectType;

// The tuned catalogue's golf-ball and effect sizes on a template with a few components, as a world object has.
class PoolBench {
 public:
  PoolBench() {
    folder_ = std::filesystem::temp_directory_path() / ("fairway-bench-pool-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "data");
    std::ofstream(folder_ / "data" / "pools.json") << R"({
      "PooledObjectDictionary": [{"Type": "GolfBall", "ObjectPrefab": "Ball", "Amount": 100,
                                  "ConfigurationFlags": ["CanGrow"]}],
      "PooledEffectDictionary": [{"Type": "EnemyHit", "EffectPrefab": "Hit", "Amount": 6}]})";
    runtime::Assets::SetRoots({folder_});
    engine_ = std::make_unique<runtime::Engine>();
    engine_->AddSystem(std::make_unique<runtime::EffectsSystem>());
    auto result = runtime::SceneLoader::LoadText(*engine_, R"({
      "templates": [
        {"name": "Ball", "children": [{"name": "Shadow"}, {"name": "Trail"}]},
        {"name": "Hit", "components": [{"type": "ParticleSystem", "duration": 0.05, "startLifetime": [0.05, 0.05],
                                        "bursts": [{"time": 0, "count": 8}]}]}],
      "objects": [
        {"name": "PoolController", "components": [{"type": "PoolController", "_poolCollection": "data/pools.json"}]},
        {"name": "Balls"}]})",
                                                 "bench/pool.json", engine_->Scenes().Templates());
    if (!result) std::abort();
    pool_ = game::PoolController::Instance();
    world_ = engine_->Find("Balls");
  }
  ~PoolBench() {
    engine_.reset();
    runtime::AssetCache::Clear();
    runtime::Assets::SetRoots({});
    std::filesystem::remove_all(folder_);
  }

  game::PoolController& Pool() { return *pool_; }
  runtime::GameObject* World() { return world_; }
  runtime::Engine& Engine() { return *engine_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<runtime::Engine> engine_;
  game::PoolController* pool_ = nullptr;
  runtime::GameObject* world_ = nullptr;
};

// One golf ball's life as the spawner and the ball see it: take, move out, activate, return.
void BM_TakePlaceReturn(benchmark::State& state) {
  PoolBench bench;
  game::PoolController& pool = bench.Pool();
  const int64_t before = fairway_bench::HeapAllocations();
  for (auto _ : state) {
    runtime::GameObject* ball = pool.GetPooledObject(ObjectType::GolfBall);
    ball->SetParent(bench.World());
    ball->SetActive(true);
    pool.ReturnPooledObject(ObjectType::GolfBall, ball);
    benchmark::DoNotOptimize(ball);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_op"] = static_cast<double>(fairway_bench::HeapAllocations() - before) / state.iterations();
}
BENCHMARK(BM_TakePlaceReturn);

// A round's end: N balls on the field, all sent back by the state change's clearing.
void BM_ReturnAllAfterRound(benchmark::State& state) {
  PoolBench bench;
  game::PoolController& pool = bench.Pool();
  const auto out = static_cast<int32_t>(state.range(0));
  int64_t allocs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t i = 0; i < out; ++i) {
      runtime::GameObject* ball = pool.GetPooledObject(ObjectType::GolfBall);
      ball->SetParent(bench.World());
      ball->SetActive(true);
    }
    const int64_t before = fairway_bench::HeapAllocations();
    state.ResumeTiming();
    pool.ReturnAllPooledObjects();
    allocs += fairway_bench::HeapAllocations() - before;
  }
  state.SetItemsProcessed(state.iterations() * out);
  state.counters["allocs_per_clear"] = static_cast<double>(allocs) / state.iterations();
}
BENCHMARK(BM_ReturnAllAfterRound)->Arg(20)->Arg(100);

// An effect request against six idle effects, the effect then finishing on the next frames.
void BM_PlayEffect(benchmark::State& state) {
  PoolBench bench;
  game::PoolController& pool = bench.Pool();
  int64_t frame = 0;
  const int64_t before = fairway_bench::HeapAllocations();
  for (auto _ : state) {
    pool.PlayParticleSystemAtLocation(game::PoolController::EffectType::EnemyHit, {1, 2, 0});
    // Frames step outside the timed region only every few requests, so the six effects stay mostly idle.
    if (++frame % 4 == 0) {
      state.PauseTiming();
      bench.Engine().Frame(100000);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs_per_op"] = static_cast<double>(fairway_bench::HeapAllocations() - before) / state.iterations();
  state.counters["effects_made"] =
      static_cast<double>(pool.PooledEffects(game::PoolController::EffectType::EnemyHit).size());
}
BENCHMARK(BM_PlayEffect);

// A click's whole life: requested, played by a pooled player, heard to the end, and the player back in its pool.
void BM_SoundEffectLife(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway-bench-sound-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "data");
  std::filesystem::create_directories(folder / "sounds");
  {
    // 40 ms of silence at 44.1 kHz, mono 16-bit.
    const uint32_t bytes = 1764 * 2;
    std::vector<char> wav(44 + bytes, 0);
    auto put = [&wav](size_t at, uint32_t v, int n) {
      for (int i = 0; i < n; ++i) wav[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::memcpy(wav.data(), "RIFF", 4);
    put(4, 36 + bytes, 4);
    std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, 44100, 4);
    put(28, 88200, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(wav.data() + 36, "data", 4);
    put(40, bytes, 4);
    std::ofstream(folder / "sounds" / "click.wav", std::ios::binary)
        .write(wav.data(), static_cast<std::streamsize>(wav.size()));
  }
  std::ofstream(folder / "data" / "pools.json") << R"({"PooledDefaultDictionary": [
      {"Type": "AudioSource", "ObjectPrefab": "Player", "Amount": 16, "CanGrow": false}]})";
  std::ofstream(folder / "data" / "audio.json") << R"({"SoundEffectDictionary": {
      "ButtonClick": {"AudioClip": "sounds/click.wav", "AudioMixerGroup": "SFX", "PitchRange": [0.9, 1.1]}}})";
  std::ofstream(folder / "data" / "mixer.json")
      << R"({"groups": [{"name": "SFX", "volumeParameter": "SFXControllerVolume"}]})";
  runtime::Assets::SetRoots({folder});
  {
    runtime::Engine engine;
    engine.AddSystem(std::make_unique<runtime::AudioSystem>(engine.Clock(), runtime::AudioSettings{},
                                                            runtime::AudioSystem::BackendKind::Null));
    auto result = runtime::SceneLoader::LoadText(engine, R"({
      "templates": [{"name": "Player", "components": [{"type": "AudioSource", "playOnAwake": false},
                                                      {"type": "SoundEffect"}]}],
      "objects": [
        {"name": "PoolController", "components": [{"type": "PoolController", "_poolCollection": "data/pools.json"}]},
        {"name": "AudioController", "components": [{"type": "AudioController", "_audioAsset": "data/audio.json",
                                                    "_audioMixer": "data/mixer.json"}]}]})",
                                                 "bench/sound.json", engine.Scenes().Templates());
    if (!result) std::abort();
    game::AudioController& audio = *game::AudioController::Instance();
    engine.Frame(20000);
    // Warm up: every player once, so the children lists have their room.
    for (int i = 0; i < 16; ++i) audio.PlaySoundEffect(game::AudioController::SoundEffectType::ButtonClick);
    for (int i = 0; i < 10; ++i) engine.Frame(20000);
    int64_t played = 0;
    const int64_t before = fairway_bench::HeapAllocations();
    for (auto _ : state) {
      played += audio.PlaySoundEffect(game::AudioController::SoundEffectType::ButtonClick) != nullptr ? 1 : 0;
      // 40 ms clip: two frames to end, one more for the player's check.
      for (int i = 0; i < 8; ++i) engine.Frame(20000);
    }
    state.counters["allocs_per_sound"] =
        static_cast<double>(fairway_bench::HeapAllocations() - before) / state.iterations();
    state.counters["played_share"] = static_cast<double>(played) / state.iterations();
    state.SetItemsProcessed(state.iterations());
  }
  runtime::AssetCache::Clear();
  runtime::Assets::SetRoots({});
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SoundEffectLife);

}  // namespace

BENCHMARK_MAIN();
