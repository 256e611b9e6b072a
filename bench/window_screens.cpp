// What a still or animated menu costs in the real window: the game scene's screens (age gate, main menu, options,
// shop, pause over a round) each held for a few seconds in the window's own loop on the real clock, with their
// animations on and then off; the process's CPU time over that wall time (every thread: the audio mixer and the GL
// driver's count) and the frames the window presented a second. Run under a display, e.g.
// `xvfb-run -a -s '-screen 0 1280x1280x24' taskset -c 13 build/release/bench/bench_window_screens [SECONDS [SCREEN]]`
// (SCREEN: one of the names in the table, e.g. "main menu", to measure that one alone).
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/render/render_system.h"

namespace {

using UIType = game::UIController::UIType;

struct ScreenCase {
  const char* name;
  UIType screen;
};

// The widgets that move on their own on a menu: pulses, press springs, sequences, fades and sprite animations.
constexpr std::array<const char*, 9> kAnimators{"UIButtonSpecialPlayGameAnimation",
                                                "UIButtonAndroidNativeAnimation",
                                                "RectTransformSequenceAnimator",
                                                "UITextAlphaAnimator",
                                                "UITextColorAnimator",
                                                "UIImageColorAnimator",
                                                "UIImageSpriteAnimator",
                                                "Animator",
                                                "UIPulseAnimator"};

void SwitchOffAnimators(runtime::GameObject& object) {
  for (const auto& component : object.Components()) {
    for (const char* type : kAnimators) {
      if (std::strcmp(component->TypeName(), type) == 0) component->SetEnabled(false);
    }
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (runtime::GameObject* child = object.Child(i)) SwitchOffAnimators(*child);
  }
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Added after the render system, so it reads each frame's figures once they are known.
class FrameWatch : public runtime::System {
 public:
  explicit FrameWatch(const runtime::RenderSystem& render) : render_(render) {}
  void OnRender() override {
    const runtime::RenderSystem::FrameStats& frame = render_.LastFrame();
    if (!frame.drawn || frame.kept) return;
    ++sent;
    sentPixels += frame.sentPixels;
  }
  int64_t sent = 0;
  int64_t sentPixels = 0;

 private:
  const runtime::RenderSystem& render_;
};

struct Figures {
  double cpuShare = 0;  // of one core
  double presentsPerSecond = 0;
  double drawnShare = 0;  // of the screen, over the frames sent
  bool ok = false;
};

Figures Measure(const ScreenCase& c, bool animated, double seconds) {
  Figures figures;
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_bench_window_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  runtime::LaunchOptions options;
  options.headless = false;
  options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
  options.dataDir = folder.string();
  options.settingOverrides = {"window.width=540", "window.height=960"};
  {
    runtime::Host host(options);
    runtime::Result started = host.Start();
    if (started) started = host.LoadFirstScene();
    if (!started) {
      std::fprintf(stderr, "%s: %s\n", c.name, started.error.c_str());
      return figures;
    }
    host.StepFrames(10);
    if (c.screen != UIType::Privacy) {
      game::UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
      host.StepFrames(10);
      game::SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
      game::UIController* ui = game::UIController::Instance();
      if (c.screen == UIType::Options) ui->DisplayUIOptions();
      if (c.screen == UIType::Shop) ui->DisplayUIShop();
      if (c.screen == UIType::Pause) {
        ui->DisplayUIGame();
        host.StepFrames(60);
        ui->DisplayUIPause();
      }
    }
    // The opening tweens over and a whole cycle of the repeating animations seen once.
    host.StepFrames(300);
    if (c.screen != UIType::Privacy && game::UIController::Instance()->ActiveUI() != c.screen) {
      std::fprintf(stderr, "%s: the screen did not open\n", c.name);
      return figures;
    }
    if (!animated) {
      for (runtime::GameObject* root : host.GetEngine().Roots()) SwitchOffAnimators(*root);
      host.StepFrames(30);
    }
    auto* watch =
        host.GetEngine().AddSystem(std::make_unique<FrameWatch>(*host.GetEngine().GetSystem<runtime::RenderSystem>()));
    const int64_t presentedBefore = host.FramesPresented();
    std::thread stopper([seconds] {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    });
    const double cpuBefore = CpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    host.RunWindowLoop();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = CpuSeconds() - cpuBefore;
    stopper.join();
    figures.cpuShare = cpu / wall;
    figures.presentsPerSecond = static_cast<double>(host.FramesPresented() - presentedBefore) / wall;
    figures.drawnShare =
        watch->sent > 0 ? static_cast<double>(watch->sentPixels) / (540.0 * 960.0) / static_cast<double>(watch->sent)
                        : 0;
    figures.ok = true;
  }
  std::filesystem::remove_all(folder);
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const int32_t quiet = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  const std::array<ScreenCase, 5> cases{{
      {"age gate", UIType::Privacy},
      {"main menu", UIType::MainMenu},
      {"options", UIType::Options},
      {"shop", UIType::Shop},
      {"pause", UIType::Pause},
  }};
  std::printf("%-10s | %-44s | %-28s | on/off\n", "screen", "animations on: CPU, presents/s, area drawn",
              "animations off: CPU, presents/s");
  int status = 0;
  const std::string only = argc > 2 ? argv[2] : "";
  for (const ScreenCase& c : cases) {
    if (!only.empty() && only != c.name) continue;
    const Figures on = Measure(c, true, seconds);
    const Figures off = Measure(c, false, seconds);
    if (!on.ok || !off.ok) status = 1;
    std::printf("%-10s | %6.2f %% of a core, %5.1f /s, %5.1f %% of the screen | %6.2f %% of a core, %5.1f /s | %.2f\n",
                c.name, 100 * on.cpuShare, on.presentsPerSecond, 100 * on.drawnShare, 100 * off.cpuShare,
                off.presentsPerSecond, off.cpuShare > 0 ? on.cpuShare / off.cpuShare : 0.0);
    std::fflush(stdout);
  }
  runtime::Log::RemoveListener(quiet);
  return status;
}
