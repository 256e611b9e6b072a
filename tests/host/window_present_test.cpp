// The window host presents only a changed picture: a still screen is presented once, and a change, an exposed
// window or a screenshot (drawn, read and never presented) makes the next frame presented again. SDL's dummy video
// driver stands in for a display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/script_runner.h"
#include "runtime/render/render_system.h"

namespace runtime::testing {
namespace {

// Opens a real window host on SDL's dummy drivers and counts how often it presents. The scene
// first runs until its picture is still; then three causes are applied in turn to the same host,
// each of which must lead to exactly one more present. The drivers are set through the environment
// before the host starts, since SDL reads them when it initialises.
TEST(WindowPresent, Window_OnlyAChangedPictureIsPresented) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_present_" + std::to_string(::getpid()));
  const int32_t quiet = Log::AddListener([](const std::string&, const std::string&, Log::Level) {});
  {
    LaunchOptions options;
    options.headless = false;
    options.dataDir = (folder / "data").string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/tests/window/data/button_scene.json";
    options.settingOverrides = {"window.width=540", "window.height=960"};
    Host host(options);
    const Result started = host.Start();
    if (!started) GTEST_SKIP() << "no window without a display driver: " << started.error;
    ASSERT_TRUE(host.LoadFirstScene());
    std::ostringstream out;
    ScriptRunner runner(host, out);
    // The reference belongs to the host's engine, so it is used only inside this block, while the
    // host lives.
    const RenderSystem& render = *host.GetEngine().GetSystem<RenderSystem>();

    host.StepFrames(30);
    // At least 27 of the 30 frames must go by without a present; the few allowed leave room for
    // the scene to settle.
    EXPECT_LE(host.FramesPresented(), 3) << "a still screen is presented once it settles";
    EXPECT_TRUE(render.LastFrame().kept);
    struct Step {
      const char* name;
      std::function<void()> cause;
    };
    // Order matters little to the outcome but each step relies on the one before having left a
    // still picture. The lambdas capture runner, host and folder by reference, so they must run
    // inside this block.
    const std::array<Step, 3> steps{{
        {"a new title", [&] { EXPECT_EQ(runner.Execute("call Canvas/Title SetText Fore!").error, ""); }},
        {"the window exposed",
         [&] {
           SDL_Event event{};
           event.type = SDL_WINDOWEVENT;
           event.window.event = SDL_WINDOWEVENT_EXPOSED;
           // The event carries the id of the host's own window, as a real one would. SDL_PushEvent
           // copies it into the queue, so the local variable may go away before the next frame
           // reads it.
           event.window.windowID = SDL_GetWindowID(host.Context().window);
           SDL_PushEvent(&event);
         }},
        {"a screenshot", [&] { EXPECT_TRUE(host.Screenshot((folder / "shot.png").string())); }},
    }};
    for (const Step& step : steps) {
      SCOPED_TRACE(step.name);
      step.cause();
      // Counted after the cause, so only presents made by the frames below are measured.
      const int64_t before = host.FramesPresented();
      host.StepFrame();
      EXPECT_EQ(host.FramesPresented(), before + 1);
      host.StepFrames(3);
      // With a count of 2 before, the first frame brings it to 3, and three more frames must leave
      // it at 3.
      EXPECT_EQ(host.FramesPresented(), before + 1) << "and then kept again";
    }
  }
  Log::RemoveListener(quiet);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace runtime::testing
