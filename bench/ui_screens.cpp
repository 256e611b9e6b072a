// Frame cost of the game scene's screens, drawing included: every panel is in the scene (the hidden ones too), on
// the main menu, in play with the HUD, and under the pause dialog; with the heap allocations per frame.
//
// Headless by default (the software renderer into a 540 x 960 surface); with FAIRWAY_BENCH_WINDOW=1 and a display
// the same frames go to a 540 x 960 window with the accelerated renderer and are presented, as a player sees them.
// CPU time is the whole process's, so a GL driver's own threads count.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace {

enum Screen : int64_t { kMainMenu = 0, kGame = 1, kPause = 2 };

void BM_ScreenFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_bench_ui_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  runtime::LaunchOptions options;
  const char* window = std::getenv("FAIRWAY_BENCH_WINDOW");
  options.headless = window == nullptr || std::string(window) != "1";
  // Every frame drawn: the drawing is what this measures.
  options.settingOverrides = {"window.width=540", "window.height=960", "render.draw=every"};
  options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
  options.dataDir = folder.string();
  const int32_t quiet = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  {
    runtime::Host host(options);
    runtime::Result started = host.Start();
    if (started) started = host.LoadFirstScene();
    if (!started) {
      state.SkipWithError(started.error.c_str());
      runtime::Log::RemoveListener(quiet);
      return;
    }
    host.StepFrames(10);
    game::UIController* ui = game::UIController::Instance();
    if (state.range(0) >= kGame) ui->DisplayUIGame();
    host.StepFrames(40);
    if (state.range(0) >= kPause) ui->DisplayUIPause();
    host.StepFrames(20);
    const int64_t before = fairway_bench::HeapAllocations();
    for (auto _ : state) host.StepFrame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(fairway_bench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    const std::string screen = state.range(0) == kMainMenu ? "main menu" : state.range(0) == kGame ? "game" : "pause";
    state.SetLabel(options.headless ? screen : screen + " (window)");
  }
  runtime::Log::RemoveListener(quiet);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ScreenFrame)
    ->Arg(kMainMenu)
    ->Arg(kGame)
    ->Arg(kPause)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
