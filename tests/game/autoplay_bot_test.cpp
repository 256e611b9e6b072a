// The autoplay bot in the shipped game, headless: from the main menu through two seeded rounds to the menu again,
// with its finger the only input, and one JSON line per round.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "game/autoplay/autoplay_bot.h"
#include "game/core/world_controller.h"
#include "game/player/input_controller.h"
#include "game/player/player_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/transform.h"
#include "runtime/host/host.h"

namespace game::testing {
namespace {

class AutoplayBotScene : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway-autoplay-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 5;
    options.frameTime = 0.04;  // twice the shipped step, to keep the rounds short in real time
    options.dataDir = (folder_ / "data").string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrames(5);
  }

  void TearDown() override {
    host_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  // Steps until the condition holds; false if it never did within the frames.
  template <class Condition>
  bool StepUntil(Condition condition, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      host_->StepFrame();
    }
    return condition();
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
};

TEST_F(AutoplayBotScene, AutoplayBot_PlaysSeededRoundsFromTheMenuToGameOverAndPrintsALineForEach) {
  std::ostringstream out;
  AutoplayBot::Options options;
  options.Rounds = 2;
  options.Output = &out;
  options.Touch = [this](runtime::InputSystem::RawEvent event) { host_->PushRaw(std::move(event)); };
  const AutoplayBot* bot = AutoplayBot::Install(host_->GetEngine(), options);
  // A fresh data folder is a first start: the bot answers the age gate before it reaches the menu.
  ASSERT_NE(UIPrivacyController::Instance(), nullptr);
  ASSERT_TRUE(StepUntil([] { return UIPrivacyController::Instance()->AgeRange() != AgeRangeType::None; }, 100));
  EXPECT_EQ(UIPrivacyController::Instance()->AgeRange(), AgeRangeType::OlderThanThirteen);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // Play on the menu, Again on the game-over screen: both tapped by the bot.
    ASSERT_TRUE(StepUntil([&] { return bot->InRound(); }, 200))
        << "on screen: " << runtime::EnumName(UIController::Instance()->ActiveUI());
    // A fresh install's first round opens on the tutorial: the bot plays its pages through and taps PLAY.
    ASSERT_EQ(WorldController::Instance()->GameTutorial(), round == 1);
    ASSERT_TRUE(StepUntil([] { return WorldController::Instance()->GamePlaying(); }, 3000))
        << "on screen: " << runtime::EnumName(UIController::Instance()->ActiveUI());
    ASSERT_TRUE(bot->InRound()) << "the tutorial and the play after it are one round";
    const double playFrom = bot->RoundSeconds();
    PlayerController* golfer = PlayerController::Instance();
    const runtime::Vec2 start = golfer->Transform().Position().XY();
    float farthest = 0;
    bool steered = false;
    ASSERT_TRUE(StepUntil(
        [&] {
          farthest = std::max(farthest, (golfer->Transform().Position().XY() - start).Length());
          steered = steered || InputController::Instance()->HasInput(0);
          return bot->RoundSeconds() >= playFrom + 6;
        },
        400));
    EXPECT_TRUE(steered) << "the bot's finger never held joystick 0";
    EXPECT_GT(farthest, 2) << "the golfer hardly moved";
    // The round ends as it would by an enemy's hit; the bot reads the end from the game.
    ASSERT_TRUE(StepUntil(
        [&] {
          golfer->TakeDamage(1000);
          return !bot->InRound();
        },
        50));
    ASSERT_EQ(bot->Reports().size(), static_cast<size_t>(round));
    const AutoplayRoundReport& report = bot->Reports().back();
    EXPECT_EQ(report.Round, round);
    EXPECT_EQ(report.Cause, "died");
    EXPECT_GE(report.SecondsPlayed, playFrom + 6);
    EXPECT_LT(report.SecondsPlayed, playFrom + 6.5);
    // What the golfer had left, not the size of the killing hit.
    EXPECT_GT(report.DamageTaken, 0);
    EXPECT_LT(report.DamageTaken, 100) << "the hit of 1000 counted whole";
    EXPECT_GE(report.BallsSunk, 0);
  }
  // Menu after the last round, and the app is asked to quit.
  ASSERT_TRUE(StepUntil([&] { return bot->Finished(); }, 300));
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::MainMenu);
  EXPECT_TRUE(host_->QuitRequested());

  std::istringstream lines(out.str());
  std::string line;
  for (const AutoplayRoundReport& report : bot->Reports()) {
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, report.ToJsonLine());
    for (const char* field :
         {"\"round\":", "\"score\":", "\"coins\":", "\"balls_sunk\":", "\"fevers\":", "\"skills_used\":",
          "\"skills\":{\"club\":", "\"damage_taken\":", "\"seconds_played\":", "\"cause\":\"died\""}) {
      EXPECT_NE(line.find(field), std::string::npos) << field << " in " << line;
    }
  }
  EXPECT_FALSE(std::getline(lines, line)) << "one line per round and nothing else";
}

TEST_F(AutoplayBotScene, AutoplayBot_AButtonThatNeverComesIsNamedOnceAndNothingIsTappedInstead) {
  int warnings = 0;
  std::string text;
  const int32_t listener =
      runtime::Log::AddListener([&](const std::string& line, const std::string&, runtime::Log::Level level) {
        if (level != runtime::Log::Level::Warning || line.find("AutoplayBot") == std::string::npos) return;
        ++warnings;
        text = line;
      });
  host_->GetEngine().Find("UIController/Canvas/UIMainMenu/Content/PlayButton")->SetActive(false);
  AutoplayBot::Options options;
  options.Rounds = 1;
  const AutoplayBot* bot = AutoplayBot::Install(host_->GetEngine(), options);
  host_->StepFrames(250);  // ten seconds on the menu
  runtime::Log::RemoveListener(listener);
  EXPECT_EQ(warnings, 1);
  EXPECT_NE(text.find("UIMainMenu/Content/PlayButton is not on screen"), std::string::npos) << text;
  EXPECT_FALSE(bot->InRound());
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::MainMenu);
}

TEST(AutoplayRoundReport, AutoplayRoundReport_IsOneJsonLine) {
  AutoplayRoundReport report;
  report.Round = 3;
  report.Score = 12;
  report.Coins = 4;
  report.BallsSunk = 11;
  report.Fevers = 1;
  report.SkillsUsed = 3;
  report.ClubSkills = 1;
  report.BagSkills = 0;
  report.BombSkills = 2;
  report.DamageTaken = 7.5f;
  report.SecondsPlayed = 61.234;
  report.Cause = "died";
  EXPECT_EQ(
      report.ToJsonLine(),
      "{\"round\":3,\"score\":12,\"coins\":4,\"balls_sunk\":11,\"fevers\":1,\"skills_used\":3,"
      "\"skills\":{\"club\":1,\"bag\":0,\"bomb\":2},\"damage_taken\":7.5,\"seconds_played\":61.23,\"cause\":\"died\"}");
}

}  // namespace
}  // namespace game::testing
