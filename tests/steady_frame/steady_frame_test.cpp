// A steady frame of the real game scene allocates nothing, on the main menu, in play and under the pause dialog:
// the whole frame (input, every update, tweens, drawing) is counted, not just the game's own code. Nor does the
// autoplay bot while it waits on a screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/log.h"
#include "runtime/core/result.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace game::testing {
namespace {

using UIType = game::UIController::UIType;

struct ScreenCase {
  const char* name;
  UIType screen;
};

class SteadyFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_steady_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    // Counts only: a steady frame should log nothing, and a line kept here would itself allocate.
    listener_ =
        runtime::Log::AddListener([this](const std::string&, const std::string&, runtime::Log::Level) { ++logged_; });
  }
  void TearDown() override {
    runtime::Log::RemoveListener(listener_);
    std::filesystem::remove_all(folder_);
  }

  runtime::LaunchOptions Options() const {
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 11;
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    options.dataDir = folder_.string();
    options.settingOverrides = {"render.draw=every"};  // drawing is part of the frame counted
    return options;
  }

  // Starts the shipped scene as a first start, answers the age gate and, unless `screen` is the main menu, opens a
  // round (under the tutorial when `screen` is the tutorial, else as a returning player's).
  void OpenScreen(runtime::Host& host, UIType screen) {
    const runtime::Result started = host.Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host.LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host.StepFrames(10);
    // A fresh data folder is a first start: the age gate asks before anything else.
    game::UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    host.StepFrames(10);
    ASSERT_NE(game::UIController::Instance(), nullptr);
    game::SaveGameController::Instance()->SaveGameData().TutorialEnabled = screen == UIType::Tutorial;
    if (screen != UIType::MainMenu) game::UIController::Instance()->DisplayUIGame();
  }

  std::filesystem::path folder_;
  int32_t listener_ = -1;
  int64_t logged_ = 0;
};

TEST_F(SteadyFrame, SteadyFrame_ScreensOfTheGameSceneAllocateNothing) {
  const std::array<ScreenCase, 4> cases{{
      {"main menu", UIType::MainMenu},
      {"tutorial over the first round", UIType::Tutorial},
      {"game", UIType::Game},
      {"pause", UIType::Pause},
  }};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    runtime::Host host(Options());
    ASSERT_NO_FATAL_FAILURE(OpenScreen(host, c.screen));
    game::UIController* ui = game::UIController::Instance();
    host.StepFrames(40);
    if (c.screen == UIType::Pause) ui->DisplayUIPause();
    // Long enough for every opening tween, the first pass of each cache and a whole cycle of the screens' repeating
    // animations (the menu logo's bounce is the longest, about five seconds) to be over; in a round, also for the
    // geese to have sat, the crocodiles to have dashed and their frames and effects to have been drawn once (under
    // the tutorial, for the starting balls to have rolled out).
    host.StepFrames(c.screen == UIType::Game || c.screen == UIType::Tutorial ? 1500 : 300);
    ASSERT_EQ(ui->ActiveUI(), c.screen);

    const int64_t logBefore = logged_;
    const int64_t before = fairway_bench::HeapAllocations();
    host.StepFrames(100);
    const int64_t allocations = fairway_bench::HeapAllocations() - before;
    EXPECT_EQ(allocations, 0) << "heap allocations in 100 steady frames";
    EXPECT_EQ(logged_ - logBefore, 0) << "log lines in 100 steady frames";
  }
}

// The bot asks for its buttons every frame while it waits on a screen. Its touches go nowhere here, so it keeps
// waiting: on the main menu it taps PLAY again and again, on the tutorial's first page it steers and watches for
// NEXT and PLAY until the page has had its time.
TEST_F(SteadyFrame, SteadyFrame_AWaitingBotAllocatesNothing) {
  const std::array<ScreenCase, 2> cases{{
      {"main menu", UIType::MainMenu},
      {"tutorial over the first round", UIType::Tutorial},
  }};
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    runtime::Host host(Options());
    ASSERT_NO_FATAL_FAILURE(OpenScreen(host, c.screen));
    game::UIController* ui = game::UIController::Instance();

    game::AutoplayBot::Options options;
    options.QuitWhenDone = false;
    options.Touch = [](runtime::InputSystem::RawEvent) {};
    const game::AutoplayBot* bot = game::AutoplayBot::Install(host.GetEngine(), options);
    // The same settling as the screens' own case above, now with the bot looking on (and filling its lookups'
    // caches), so the frames counted are those that allocate nothing without it.
    host.StepFrames(c.screen == UIType::Tutorial ? 1540 : 340);
    ASSERT_EQ(ui->ActiveUI(), c.screen);
    const int64_t logBefore = logged_;
    const int64_t before = fairway_bench::HeapAllocations();
    host.StepFrames(100);
    const int64_t allocations = fairway_bench::HeapAllocations() - before;
    EXPECT_EQ(allocations, 0) << "heap allocations in 100 frames of a waiting bot";
    EXPECT_EQ(logged_ - logBefore, 0) << "log lines in 100 frames of a waiting bot";
    EXPECT_EQ(ui->ActiveUI(), c.screen);
    EXPECT_EQ(bot->InRound(), c.screen == UIType::Tutorial);
  }
}

// The score counter rolls up while balls go in: its label is laid out again every frame its number changes, and
// that must not touch the heap once each digit has been drawn once.
TEST_F(SteadyFrame, SteadyFrame_AScoreCountingUpAllocatesNothing) {
  runtime::Host host(Options());
  ASSERT_NO_FATAL_FAILURE(OpenScreen(host, UIType::Game));
  game::GameController* controller = game::GameController::Instance();
  ASSERT_NE(controller, nullptr);
  // Every digit drawn once, and the round's first seconds over (see the screens' test). The count starts again
  // from 0 each twelve points: the score sets the round's difficulty, and points that ran on to hundreds would
  // fill the field with geese and crocodiles, which is no steady frame.
  const auto point = [&](int frame) {
    if (frame % 12 == 0) {
      controller->SetScore(0, 0);
    } else {
      controller->AddScore(1, 0.1f);
    }
    host.StepFrames(1);
  };
  for (int frame = 0; frame < 1500; ++frame) point(frame);
  const int64_t before = fairway_bench::HeapAllocations();
  for (int frame = 0; frame < 100; ++frame) point(frame);
  EXPECT_EQ(fairway_bench::HeapAllocations() - before, 0) << "heap allocations in 100 frames of a counting score";
}

}  // namespace
}  // namespace game::testing
