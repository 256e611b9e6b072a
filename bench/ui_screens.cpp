// Frame cost of the game scene's screens, drawing included: every panel is in the scene (the hidden ones too), on
// the main menu, the options and the shop over it, in play with the HUD, and under the pause dialog, as a returning
// player sees them (the age gate answered, the tutorial done); with the heap allocations per frame and the share
// of frames kept (unchanged, so nothing sent). The second argument 1 forgets the picture before each frame,
// so every frame is sent in full, as when something on the screen moves.
//
// Headless by default (the software renderer into a 540 x 960 surface); with FAIRWAY_BENCH_WINDOW=1 and a display
// the same frames go to a 540 x 960 window with the accelerated renderer and are presented, as a player sees them.
// CPU time is the whole process's, so a GL driver's own threads count.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/render/render_system.h"

namespace {

enum Screen : int64_t { kMainMenu = 0, kOptions = 1, kShop = 2, kGame = 3, kPause = 4 };

using UIType = game::UIController::UIType;

constexpr std::array<UIType, 5> kScreenTypes{UIType::MainMenu, UIType::Options, UIType::Shop, UIType::Game,
                                             UIType::Pause};
constexpr std::array<const char*, 5> kScreenNames{"main menu", "options", "shop", "game", "pause"};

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
    // A fresh data folder is a first start: the age gate asks before anything else, and the first round would
    // open under the tutorial.
    if (game::UIPrivacyController* privacy = game::UIPrivacyController::Instance()) {
      privacy->SubmitPrivacyOverThirteen();
      host.StepFrames(10);
    }
    game::SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
    const Screen screen = static_cast<Screen>(state.range(0));
    game::UIController* ui = game::UIController::Instance();
    if (screen == kOptions) ui->DisplayUIOptions();
    if (screen == kShop) ui->DisplayUIShop();
    if (screen >= kGame) ui->DisplayUIGame();
    host.StepFrames(40);
    if (screen == kPause) ui->DisplayUIPause();
    host.StepFrames(60);
    if (ui->ActiveUI() != kScreenTypes[static_cast<size_t>(screen)]) {
      state.SkipWithError("the screen did not open");
      runtime::Log::RemoveListener(quiet);
      return;
    }
    auto* render = host.GetEngine().GetSystem<runtime::RenderSystem>();
    const bool sendEvery = state.range(1) == 1;
    const int64_t before = fairway_bench::HeapAllocations();
    const int64_t outsideBefore = fairway_bench::OutsideAllocations();
    int64_t partial = 0;
    int64_t kept = 0;
    for (auto _ : state) {
      if (sendEvery) render->Invalidate();
      host.StepFrame();
      kept += render->LastFrame().kept ? 1 : 0;
      partial += render->LastFrame().partial ? 1 : 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(fairway_bench::HeapAllocations() - before) / frames;
    state.counters["kept_share"] = static_cast<double>(kept) / frames;
    state.counters["partial_share"] = static_cast<double>(partial) / frames;
    state.counters["sdl_allocs_per_frame"] =
        static_cast<double>(fairway_bench::OutsideAllocations() - outsideBefore) / frames;
    std::string label = kScreenNames[static_cast<size_t>(screen)];
    if (sendEvery) label += ", every frame sent";
    state.SetLabel(options.headless ? label : label + " (window)");
  }
  runtime::Log::RemoveListener(quiet);
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_ScreenFrame)
    ->ArgsProduct({{kMainMenu, kOptions, kShop, kGame, kPause}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
