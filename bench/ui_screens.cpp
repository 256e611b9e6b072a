// Frame cost of the game scene's screens, drawing included: every panel is in the scene (the hidden ones too), on
// the main menu, in play with the HUD, and under the pause dialog; with the heap allocations per frame and the
// share of frames kept (unchanged, so nothing sent). The second argument 1 forgets the picture before each frame,
// so every frame is sent in full, as when something on the screen moves.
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
#include "runtime/render/render_system.h"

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
    auto* render = host.GetEngine().GetSystem<runtime::RenderSystem>();
    const bool sendEvery = state.range(1) == 1;
    const int64_t before = fairway_bench::HeapAllocations();
    int64_t kept = 0;
    for (auto _ : state) {
      if (sendEvery) render->Invalidate();
      host.StepFrame();
      kept += render->LastFrame().kept ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(fairway_bench::HeapAllocations() - before) / frames;
    state.counters["kept_share"] = static_cast<double>(kept) / frames;
    std::string screen = state.range(0) == kMainMenu ? "main menu" : state.range(0) == kGame ? "game" : "pause";
    if (sendEvery) screen += ", every frame sent";
    state.SetLabel(options.headless ? screen : screen + " (window)");
  }
  runtime::Log::RemoveListener(quiet);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ScreenFrame)
    ->ArgsProduct({{kMainMenu, kGame, kPause}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
