// The window losing focus or being minimised mid-round: the round stops under the pause screen and the sound
// falls silent, coming back with the window; a preference keeps the sound playing in the background. The
// events come as a window manager sends them, through the window host on SDL's dummy video driver.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/focus_pause.h"
#include "game/ui/ui_controller.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/host/host.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;
using WindowEvent = runtime::Host::WindowEvent;

float MasterGain() { return runtime::AudioSystem::Current()->Mixer().GroupGain(runtime::AudioMixer::kMasterGroup); }

TEST(FocusPauseWindow, Focus_LostMidRoundPausesAndSilencesUntilTheWindowIsBack) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  struct Case {
    const char* name;
    WindowEvent away;
    WindowEvent back;
    bool backgroundSound;
  };
  const std::array<Case, 3> cases{{
      {"focus lost", WindowEvent::FocusLost, WindowEvent::FocusGained, false},
      {"minimised", WindowEvent::Minimized, WindowEvent::Restored, false},
      {"focus lost with sound kept in the background", WindowEvent::FocusLost, WindowEvent::FocusGained, true},
  }};
  const int32_t quiet = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto folder = std::filesystem::temp_directory_path() / ("fairway_focus_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    runtime::LaunchOptions options;
    options.headless = false;
    options.dataDir = (folder / "data").string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    options.settingOverrides = {"window.width=540", "window.height=960"};
    auto host = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host->Start();
    if (!started) GTEST_SKIP() << "no window without a display driver: " << started.error;
    ASSERT_TRUE(host->LoadFirstScene());
    host->StepFrames(10);
    UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
    FocusPause::SetBackgroundSound(c.backgroundSound);
    host->StepFrames(10);
    UIController::Instance()->DisplayUIGame();
    host->StepFrames(60);
    ASSERT_TRUE(WorldController::Instance()->GamePlaying());
    ASSERT_EQ(MasterGain(), 1.0f);

    host->PostWindowEvent(c.away);
    host->StepFrames(20);
    EXPECT_EQ(UIController::Instance()->ActiveUI(), UIType::Pause);
    EXPECT_EQ(runtime::Time::TimeScale(), 0.0f);
    EXPECT_EQ(MasterGain(), c.backgroundSound ? 1.0f : 0.0f);

    host->PostWindowEvent(c.back);
    host->StepFrames(20);
    EXPECT_EQ(MasterGain(), 1.0f);
    // Back at the window, the round waits for the player's own RESUME.
    EXPECT_EQ(UIController::Instance()->ActiveUI(), UIType::Pause);
    host.reset();
    std::filesystem::remove_all(folder);
  }
  runtime::Log::RemoveListener(quiet);
}

}  // namespace
}  // namespace game::testing
