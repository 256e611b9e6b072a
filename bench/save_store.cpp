// Cost of one save of a realistic record (serialise twice, hash, atomic write), with its median and 99th
// percentile, split into the serialising and hashing and the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/save_file.h"
#include "runtime/platform/text_file.h"

namespace {

// Times a save three ways, through one shared loop: the whole save, the signing alone and the
// write alone, plus the parse of a signed record on its own. The benchmarks start from the same
// fixed record, so their figures can be set side by side. Timed runs the step it is given, keeps
// one sample per iteration and passes the samples to ReportPercentiles once the loop ends.
game::SaveGameData RealisticRecord() {
  game::SaveGameData data;
  data.Version = "0.1.0";
  data.Score = 87;
  data.HighScore = 1432;
  data.GamePlayCounter = 311;
  data.GameOverScoreList = {87, 1432, 12, 640, 98, 77, 301, 5, 44, 910};
  data.BackgroundMusicVolume = 0.8f;
  data.SoundEffectsVolume = 0.65f;
  data.AgeRangeType = game::AgeRangeType::OlderThanThirteen;
  data.Coin = 12345;
  for (size_t i = 0; i < 9; ++i) data.OwnShopItemArray[i] = true;
  data.CurrentEquippedShopItem = 6;
  data.AdAction = "https://example.org/house-banner?campaign=spring";
  data.FirstInstallAndroid = true;
  return data;
}

// create_directories accepts a folder that already exists, so both writing benchmarks can call
// this and share one path.
std::string BenchFolder() {
  const auto folder = std::filesystem::temp_directory_path() / "fairway-bench-save";
  std::filesystem::create_directories(folder);
  return folder.string();
}

// Sorts the caller's samples in place and reads by index: 1000 samples give index 500 for the
// median and 990 for p99. The empty check must come first, as size() - 1 would wrap.
void ReportPercentiles(benchmark::State& state, std::vector<double>& micros) {
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

template <class Fn>
void Timed(benchmark::State& state, Fn&& step) {
  std::vector<double> micros;
  // Matches the 1000 iterations registered below, so storing a sample does not reallocate mid-run.
  micros.reserve(1000);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  ReportPercentiles(state, micros);
}

// What SaveGame does: sign (serialise, hash, serialise again) and write atomically.
void BM_SaveGame(benchmark::State& state) {
  game::SaveGameData data = RealisticRecord();
  const std::string path = BenchFolder() + "/GameData.dat";
  Timed(state, [&] {
    // A new coin count, 12346 on the first pass, gives each iteration a different record to sign.
    ++data.Coin;
    const std::string text = game::SaveFile::Sign(data);
    benchmark::DoNotOptimize(runtime::TextFile::WriteAtomic(path, text));
  });
}
BENCHMARK(BM_SaveGame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_SerializeAndHash(benchmark::State& state) {
  game::SaveGameData data = RealisticRecord();
  Timed(state, [&] {
    ++data.Coin;
    benchmark::DoNotOptimize(game::SaveFile::Sign(data));
  });
}
BENCHMARK(BM_SerializeAndHash)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_AtomicWrite(benchmark::State& state) {
  game::SaveGameData data = RealisticRecord();
  // Signed once before the loop, so the samples hold the write alone.
  const std::string text = game::SaveFile::Sign(data);
  const std::string path = BenchFolder() + "/GameData.dat";
  Timed(state, [&] { benchmark::DoNotOptimize(runtime::TextFile::WriteAtomic(path, text)); });
}
BENCHMARK(BM_AtomicWrite)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  game::SaveGameData data = RealisticRecord();
  const std::string text = game::SaveFile::Sign(data);
  // Parses text already in memory; no disk read is timed.
  Timed(state, [&] { benchmark::DoNotOptimize(game::SaveFile::Parse(text)); });
}
BENCHMARK(BM_Load)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
