// What the screens store and say: the game-over record, the reset, the options' save and every dialog text.
#include <gtest/gtest.h>

#include <array>

#include "game/ui/ui_confirm.h"
#include "game/ui/ui_info.h"
#include "tests/game/ui_scene_fixture.h"

namespace game::testing {
namespace {

// Plays rounds and opens dialogs through operations called by object name, then compares the
// labels, the save record and the data file with what is expected. PlayRound is the shared way to
// finish a round with a known score. Where a value has to survive on disk, the test calls Restart
// and then Load, so the record it checks has been read back instead of left over in memory. The
// dialog tests check the finished text, colour tags included, against the colours and amounts that
// the scene fixture configures.
constexpr const char* kUI = "UIController";
constexpr const char* kConfirm = "UIController/Canvas/UIConfirm";
constexpr const char* kInfo = "UIController/Canvas/UIInfo";
constexpr const char* kOptions = "UIController/Canvas/UIOptions";

class UIPanels : public UISceneTest {
 protected:
  // The score is set between the two screens: the round must already be running, and the game-over
  // screen must find the score when it opens, because that is when it is recorded and shown.
  void PlayRound(int32_t score) {
    Call(kUI, "DisplayUIGame");
    Step();
    GameController::Instance()->SetScore(score, 0);
    Call(kUI, "DisplayUIGameOver");
    Step();
  }
};

// Eleven rounds go into a list of ten, so the oldest score, 3, drops out and the last one played,
// 1234567, stands first. The order is by time, not by size: 1200 stays near the end.
TEST_F(UIPanels, GameOver_KeepsTheTenNewestScoresAndTheBestOnDisk) {
  Load();
  const std::array<int32_t, 11> scores{3, 9, 1, 1200, 5, 6, 7, 8, 2, 4, 1234567};
  for (int32_t score : scores) PlayRound(score);
  const std::vector<int32_t> newestFirst{1234567, 4, 2, 8, 7, 6, 5, 1200, 1, 9};
  EXPECT_EQ(Record().GameOverScoreList, newestFirst);
  EXPECT_EQ(Record().HighScore, 1234567);
  EXPECT_EQ(Text("Score"), "Score 1,234,567");
  EXPECT_EQ(Text("Best"), "Best 1,234,567");
  // Seventeen characters cover the whole first row, its line break and the start of the second
  // row, which pins the numbering, the spacing and the thousands separators.
  EXPECT_EQ(Text("List").substr(0, 17), "1.  1,234,567\n2. ");
  // The next start reads the same record back.
  Restart();
  Load();
  // No round was played since the restart, so the list can only have come from disk.
  EXPECT_EQ(Record().GameOverScoreList, newestFirst);
  EXPECT_EQ(Record().HighScore, 1234567);
}

TEST_F(UIPanels, GameOver_AScoreBelowTheBestStillJoinsTheList) {
  Load();
  PlayRound(50);
  Call(kUI, "UIHide");
  Step();
  PlayRound(20);
  EXPECT_EQ(Record().HighScore, 50);
  // The later 20 stands before the higher 50, while the best score stays untouched.
  EXPECT_EQ(Record().GameOverScoreList, (std::vector<int32_t>{20, 50}));
  EXPECT_EQ(Text("Best"), "Best 50");
}

TEST_F(UIPanels, Reset_TheConfirmedResetStoresAFreshRecordAndReturnsToTheMenu) {
  Load();
  PlayRound(70);
  Call(kUI, "DisplayUIMainMenu");
  Step();
  // Each field is moved away from its fresh value first, for example coins to 45 and the music
  // volume to 0.25. Otherwise the checks after the restart would pass even if the reset stored
  // nothing.
  GameController::Instance()->SetCoin(45, 0);
  Record().TutorialEnabled = false;
  Record().BackgroundMusicVolume = 0.25f;
  Record().AgeRangeType = AgeRangeType::OlderThanThirteen;
  Call(kUI, "DisplayUIOptions");
  Call(kOptions, "ConfirmResetGame");
  // Yes answers whichever question is open, so the test stops here if the reset question did not
  // appear.
  ASSERT_EQ(ui_->ActiveUI(), UIController::UIType::Confirm);
  Call(kConfirm, "Yes");
  Step(20);
  EXPECT_EQ(ui_->UIStack(),
            (std::vector<UIController::UIType>{UIController::UIType::Display, UIController::UIType::MainMenu}));
  Restart();
  UISceneOptions unanswered;
  // With the default, Load would answer the age gate and overwrite the very None that is checked
  // below.
  unanswered.answerAgeGate = false;
  Load(unanswered);
  EXPECT_EQ(Record().Coin, 0);
  EXPECT_EQ(Record().HighScore, 0);
  EXPECT_TRUE(Record().GameOverScoreList.empty());
  EXPECT_TRUE(Record().TutorialEnabled);
  EXPECT_FLOAT_EQ(Record().BackgroundMusicVolume, 1);
  EXPECT_EQ(Record().AgeRangeType, AgeRangeType::None);
  // The stored answer is gone, so the next start asks the age again.
  EXPECT_EQ(ui_->ActiveUI(), UIController::UIType::Privacy);
}

TEST_F(UIPanels, Options_VolumesAreKeptOnlyOnceTheScreenCloses) {
  Load();
  Call(kUI, "DisplayUIOptions");
  Call(kOptions, "SetBackgroundMusicVolume", 0.3f);
  Call(kOptions, "SetSoundEffectsVolume", 0.6f);
  Call(kOptions, "SwitchBackgroundMusic");
  // The search text ends at 0.3 without a delimiter, so it would also match a longer rendering of
  // the float such as 0.30000001.
  EXPECT_EQ(ReadData("GameData.dat").find("\"BackgroundMusicVolume\": 0.3"), std::string::npos);
  Call(kUI, "UIHide");
  Restart();
  Load();
  EXPECT_FLOAT_EQ(Record().BackgroundMusicVolume, 0.3f);
  EXPECT_FLOAT_EQ(Record().SoundEffectsVolume, 0.6f);
  EXPECT_FALSE(Record().BackgroundMusicEnabled);
}

// The dialogs are opened one after another without closing any. Both panels write to the same
// Title and Body labels, so each case must replace the text of the one before, and the info texts
// arrive even while the confirm dialog is still open.
TEST_F(UIPanels, Dialogs_TextsWithTheWarningAndCurrencyColours) {
  struct Case {
    const char* object;
    const char* operation;
    const char* title;
    const char* content;
  };
  const std::array<Case, 9> cases{{
      {kConfirm, "QuitApplication", "Exit Game", "Would you like to <#E63333FF>exit the game</color>?"},
      {kConfirm, "EnableTutorial", "Display Tutorial",
       "Would you like the tutorial to be played on the next game play?"},
      {kConfirm, "ResetGame", "Reset Game", "Are you sure you want to <#E63333FF>reset the game</color>?"},
      {kConfirm, "RewardBasedVideoAdCurrency", "Reward Video Ad",
       "View this ad to receive <#FFD600FF>20 coins</color>?"},
      {kInfo, "Hacked", "Hacked", "Change save file back to original data!"},
      {kInfo, "FailedInternetConnection", "Rewarded Ad", "Please check your internet connection and try again."},
      {kInfo, "SentFeedback", "Feedback", "Successfully sent. Thank you for the feedback!"},
      {kInfo, "FailedShopItemPurchase", "Purchase", "Purchase failed, not enough <#FFD600FF>coins</color>."},
      {kInfo, "FailedToLoadRewardBasedVideoAd", "Rewarded Ad", "Rewarded ad is not available. Please try again later!"},
  }};
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Call(c.object, c.operation);
    EXPECT_EQ(Text("Title"), c.title);
    EXPECT_EQ(Text("Body"), c.content);
  }
}

// No colour label is named here, so the colour falls back to the coin counter's #33CC66FF.
TEST_F(UIPanels, Dialogs_TheCurrencyCanFollowTheCoinLabelsColour) {
  UISceneOptions options;
  options.currencyColorType = "MatchCurrencyTextColor";
  Load(options);
  Call(kInfo, "FailedShopItemPurchase");
  EXPECT_EQ(Text("Body"), "Purchase failed, not enough <#33CC66FF>coins</color>.");
}

TEST_F(UIPanels, Dialogs_TheCurrencyFollowsTheDesignersColourLabel) {
  UISceneOptions options;
  options.currencyColorType = "MatchCurrencyTextColor";
  options.currencyColorText = "UIController/Canvas/Score";
  Load(options);
  // The colour is changed after loading, so the dialog has to read it when it builds its text.
  // Each channel is a byte divided by 255 and must come back as the same two hex digits: 0x11
  // gives 11, and an alpha of 1 gives FF.
  Engine()
      .Find("UIController/Canvas/Score")
      ->GetComponent<runtime::Label>()
      ->SetColor({0x11 / 255.0f, 0x44 / 255.0f, 0xAA / 255.0f, 1});
  Call(kInfo, "FailedShopItemPurchase");
  EXPECT_EQ(Text("Body"), "Purchase failed, not enough <#1144AAFF>coins</color>.") << "not the coin counter's colour";
}

TEST_F(UIPanels, Dialogs_TheRewardQuestionPaysTheCoinsWhenAccepted) {
  Load();
  Call(kConfirm, "RewardBasedVideoAdCurrency");
  Call(kConfirm, "Yes");
  Step(20);
  EXPECT_EQ(ui_->ActiveUI(), UIController::UIType::MainMenu);
  // A fresh record holds 0 coins and the scene sets the reward to 20.
  EXPECT_EQ(Record().Coin, 20);
  EXPECT_EQ(Text("Coins/Text"), "20");
}

}  // namespace
}  // namespace game::testing
