// Interstitials and rewarded videos in the running game: spacing in game time, the reward only for a video
// watched to the end, the sound coming back however an ad ends, and taps and keys kept from what lies under it.
#include <array>

#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/world_controller.h"
#include "game/ui/ui_confirm.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/time.h"
#include "tests/game/ads_scene_fixture.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;

float MusicLevel() {
  float decibels = 0;
  runtime::AudioSystem::Current()->Mixer().GetFloat(AudioController::kMusicParameter, decibels);
  return decibels;
}

class FullScreenAds : public AdsSceneTest {
 protected:
  void Start(std::vector<std::string> overrides = {}) {
    Launch(std::move(overrides));
    Answer(AgeRangeType::OlderThanThirteen);
    Step(30);
    normalLevel_ = MusicLevel();
    ASSERT_GT(normalLevel_, -80.0f);
  }
  // A player who has finished a round before, so leaving the game-over screen brings the interstitial.
  void ReachGameOver(bool finishedBefore = true) {
    if (finishedBefore) Record().GameOverScoreList = {3};
    UIController::Instance()->DisplayUIGame();
    Step(40);
    WorldController::Instance()->GameOver();
    Step(80);
    ASSERT_EQ(UIController::Instance()->ActiveUI(), UIType::GameOver);
  }
  void AcceptRewardedVideo() {
    UIConfirm* confirm = UIController::Instance()->GetUIConfirm();
    confirm->RewardBasedVideoAdCurrency();
    Step(20);
    confirm->Yes();
    Step();
  }
  float normalLevel_ = 0;
};

TEST_F(FullScreenAds, Interstitial_AtMostOncePerSpacingOfGameTime) {
  frameTime_ = 0.25;
  Start();
  ASSERT_TRUE(StepUntil([&] { return Logged("Interstitial ad loaded."); }));
  ReachGameOver();
  UIController::Instance()->DisplayUIMainMenu();
  Step(20);
  EXPECT_TRUE(Sdk().FullScreenShowing());
  EXPECT_FALSE(Ads().InterstitialReady());
  Sdk().CloseFullScreen();
  Step(10);
  // The next one loads at once, but the spacing holds it back.
  ASSERT_TRUE(StepUntil([&] { return Ads().InterstitialReady() || Sdk().Requests().size() >= 4; }));
  Seconds(60);
  Ads().DisplayInterstitial();
  EXPECT_FALSE(Sdk().FullScreenShowing());
  // Paused time does not count.
  GameController::Instance()->PauseGame();
  Seconds(200);
  EXPECT_FALSE(Ads().InterstitialReady());
  GameController::Instance()->ResumeGame();
  Seconds(61);
  EXPECT_TRUE(Ads().InterstitialReady());
  Ads().DisplayInterstitial();
  EXPECT_TRUE(Sdk().FullScreenShowing());
}

TEST_F(FullScreenAds, GameOver_TheScoreComesFirstAndTheInterstitialAsThePlayerLeaves) {
  struct Case {
    const char* name;
    bool finishedBefore;
    bool again;  // AGAIN, or MENU
    bool adOnLeaving;
  };
  const std::array<Case, 3> cases{{
      {"the first game over of an install", false, true, false},
      {"again after an earlier round", true, true, true},
      {"menu after an earlier round", true, false, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start();
    ASSERT_TRUE(StepUntil([&] { return Logged("Interstitial ad loaded."); }));
    ReachGameOver(c.finishedBefore);
    EXPECT_FALSE(Sdk().FullScreenShowing()) << "the score and best are shown first";
    if (c.again) {
      UIController::Instance()->DisplayUIGame();
    } else {
      UIController::Instance()->DisplayUIMainMenu();
    }
    Step(30);
    EXPECT_EQ(Sdk().FullScreenShowing(), c.adOnLeaving);
    if (!c.adOnLeaving) continue;
    // What the player left for waits under the ad, and runs once it is closed.
    EXPECT_EQ(runtime::Time::TimeScale(), 0.0f);
    host_->PushKey("escape", true);
    host_->PushKey("escape", false);
    Step(5);
    EXPECT_FALSE(Sdk().FullScreenShowing());
    EXPECT_EQ(runtime::Time::TimeScale(), 1.0f);
    EXPECT_EQ(UIController::Instance()->ActiveUI(), c.again ? UIType::Game : UIType::MainMenu);
  }
}

TEST_F(FullScreenAds, Interstitial_TheSpacingRunsEvenWhenNoAdWasThere) {
  frameTime_ = 0.25;
  Start({"ads.interstitial.fill=false"});
  Ads().DisplayInterstitial();
  EXPECT_FALSE(Sdk().FullScreenShowing());
  EXPECT_FALSE(Ads().InterstitialReady());
  Seconds(121);
  EXPECT_TRUE(Ads().InterstitialReady());
}

TEST_F(FullScreenAds, Rewarded_PaysOnlyAVideoWatchedToTheEnd) {
  Start();
  ASSERT_TRUE(StepUntil([&] { return Ads().IsRewardBasedVideoAdLoaded(); }));
  AcceptRewardedVideo();
  ASSERT_TRUE(Sdk().FullScreenShowing());
  Seconds(1.2);  // the video (1 s here) has ended; the coins follow half a second later
  EXPECT_EQ(Record().Coin, 0);
  Seconds(0.5);
  EXPECT_EQ(Record().Coin, 20);
  Sdk().CloseFullScreen();
  Step(5);

  ASSERT_TRUE(StepUntil([&] { return Ads().IsRewardBasedVideoAdLoaded(); }));
  AcceptRewardedVideo();
  ASSERT_TRUE(Sdk().FullScreenShowing());
  Seconds(0.5);
  Sdk().CloseFullScreen();
  Seconds(2);
  EXPECT_EQ(Record().Coin, 20);
}

TEST_F(FullScreenAds, Rewarded_WithoutAnAdOrAConnectionTheInfoDialogSaysWhy) {
  Start({"ads.rewarded.fill=false"});
  Step(30);
  AcceptRewardedVideo();
  Step(20);
  EXPECT_FALSE(Sdk().FullScreenShowing());
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIType::Info);
  EXPECT_TRUE(Logged("No ad"));
  EXPECT_EQ(Record().Coin, 0);
}

TEST_F(FullScreenAds, Audio_ComesBackHoweverAFullScreenAdEnds) {
  struct Case {
    const char* name;
    const char* setting;
    bool interstitial;
    bool overGameOver;
  };
  const std::array<Case, 5> cases{{
      {"interstitial closed", "ads.show_fails=false", true, true},
      {"interstitial failing to open", "ads.interstitial.show_fails=true", true, true},
      {"rewarded closed on the menu", "ads.show_fails=false", false, false},
      {"rewarded failing to open", "ads.rewarded.show_fails=true", false, false},
      {"rewarded closed over the game-over screen", "ads.interstitial.fill=false", false, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Start({c.setting});
    ASSERT_TRUE(StepUntil([&] { return Logged(c.interstitial ? "Interstitial ad loaded." : "Rewarded ad loaded."); }));
    if (c.overGameOver) ReachGameOver();
    if (c.interstitial) UIController::Instance()->DisplayUIMainMenu();  // it comes as the screen is left
    if (!c.interstitial) Ads().DisplayRewardBasedVideo();
    Step(3);
    if (Sdk().FullScreenShowing()) {
      EXPECT_EQ(MusicLevel(), -80.0f);
      Sdk().CloseFullScreen();
    }
    Step(5);
    EXPECT_FALSE(Sdk().FullScreenShowing());
    if (c.interstitial) Step(20);
    if (!c.interstitial && c.overGameOver) {
      // Left to the game-over screen, which gives the sound back as it goes.
      EXPECT_EQ(MusicLevel(), -80.0f);
      UIController::Instance()->DisplayUIMainMenu();
      Step(20);
    }
    EXPECT_EQ(MusicLevel(), normalLevel_);
  }
}

TEST_F(FullScreenAds, Input_AFullScreenAdTakesEveryTapAndKeyUntilClosed) {
  Start();
  ASSERT_TRUE(StepUntil([&] { return Ads().IsRewardBasedVideoAdLoaded(); }));
  Ads().DisplayRewardBasedVideo();
  Step(2);
  ASSERT_TRUE(Sdk().FullScreenShowing());
  // The main menu's play button lies under the ad, and the arrows would move the menu's focus.
  host_->PushTouch(0, 0, {270, 590});
  Step();
  host_->PushTouch(2, 0, {270, 590});
  Step(5);
  host_->PushKey("down", true);
  Step();
  host_->PushKey("down", false);
  Step(20);
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIType::MainMenu);
  EXPECT_TRUE(Sdk().FullScreenShowing());
  // Its own close button, top right, tapped as a touchpad taps: press and release within one frame.
  host_->PushTouch(0, 0, {508, 32});
  host_->PushTouch(2, 0, {508, 32});
  Step(5);
  EXPECT_FALSE(Sdk().FullScreenShowing());
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIType::MainMenu);
}

TEST_F(FullScreenAds, Input_TheDialogKeysAndPadButtonsCloseEitherKindAndReachNothingUnder) {
  struct Case {
    const char* key;
    bool interstitial;
  };
  const std::array<Case, 10> cases{{{"escape", true},
                                    {"return", true},
                                    {"space", true},
                                    {"pad_a", true},
                                    {"pad_b", true},
                                    {"escape", false},
                                    {"return", false},
                                    {"space", false},
                                    {"pad_a", false},
                                    {"pad_b", false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.interstitial ? " on an interstitial" : " on a rewarded video"));
    TearDown();
    SetUp();
    Start();
    ASSERT_TRUE(StepUntil([&] { return Logged(c.interstitial ? "Interstitial ad loaded." : "Rewarded ad loaded."); }));
    if (c.interstitial) {
      Ads().DisplayInterstitial();
    } else {
      Ads().DisplayRewardBasedVideo();
    }
    Step(2);
    ASSERT_TRUE(Sdk().FullScreenShowing());
    // Pressed and let go within one frame, as a quick finger does.
    host_->PushKey(c.key, true);
    host_->PushKey(c.key, false);
    Step(5);
    EXPECT_FALSE(Sdk().FullScreenShowing());
    // The back key or a press that closed the ad did not also ask to quit or start a round.
    Step(20);
    EXPECT_EQ(UIController::Instance()->ActiveUI(), UIType::MainMenu);
  }
}

}  // namespace
}  // namespace game::testing
