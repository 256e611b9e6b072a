// The game controller's bounds, counting, pause and formatting.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_view_coin.h"
#include "game/ui/ui_view_score.h"
#include "runtime/core/time.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

// Runs the game controller inside a small engine scene and reads its effects back from the shared
// save record, the score and coin counters, the time scale and the platform's URL opener and
// clipboard. The fixture builds the store, counters, UI and world before the controller, then lets
// a few frames pass. Tests call the controller directly; those that need a running round first go
// through StartRound, which puts the game view up, starts the world and steps a frame. Amounts are
// checked at the ends of the int32 range, where a plain sum would overflow.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class GameControllerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // The tag is a null pointer that only carries a type: T is what it points to, and it is never
    // dereferenced.
    auto add = [this](const char* name, auto* tag) {
      using T = std::remove_pointer_t<decltype(tag)>;
      return Engine().CreateObject(name)->AddComponent<T>();
    };
    store_ = add("SaveGameController", static_cast<SaveGameController*>(nullptr));
    score_ = add("Score", static_cast<UIViewScore*>(nullptr));
    coin_ = add("Coin", static_cast<UIViewCoin*>(nullptr));
    ui_ = add("UIController", static_cast<UIController*>(nullptr));
    world_ = add("WorldController", static_cast<WorldController*>(nullptr));
    game_ = add("GameController", static_cast<GameController*>(nullptr));
    Step(3);
  }
  // Needed before anything that counts only in play. A failed assertion here leaves only this
  // helper, so the calling test would run on.
  void StartRound() {
    ui_->PushUI(UIController::UIType::Game);
    world_->StartGame();
    Step(1);  // the default entry lasts one frame
    ASSERT_TRUE(world_->GamePlaying());
  }
  // A reference to the live record, so a test can also write a starting value without going
  // through the controller.
  SaveGameData& Record() { return store_->SaveGameData(); }

  // Borrowed pointers that the fixture never deletes. A test that destroys one of these objects
  // must point the member at its replacement.
  SaveGameController* store_ = nullptr;
  UIViewScore* score_ = nullptr;
  UIViewCoin* coin_ = nullptr;
  UIController* ui_ = nullptr;
  WorldController* world_ = nullptr;
  GameController* game_ = nullptr;
};

TEST_F(GameControllerTest, GameController_ScoreCountsOnlyWhilePlaying) {
  game_->AddScore(4, 0);
  EXPECT_EQ(Record().Score, 0) << "menus do not score";
  game_->SetScore(9, 0);
  EXPECT_EQ(Record().Score, 9) << "a set always applies";
  StartRound();
  // The 9 set from the menu is gone: starting a round clears the score.
  EXPECT_EQ(Record().Score, 0);
  game_->AddScore(4, 0);
  EXPECT_EQ(score_->Shown(), 4) << "the counter follows";
  // The tutorial lies on top of the game view, so the add is ignored until PopUI uncovers the game
  // again.
  ui_->PushUI(UIController::UIType::Tutorial);
  game_->AddScore(4, 0);
  EXPECT_EQ(Record().Score, 4) << "the tutorial does not score";
  ui_->PopUI();
  // The score is 4 here, so a plain int32 sum would overflow; the result must stop at
  // 2,147,483,647.
  game_->AddScore(kMax, 0);
  EXPECT_EQ(Record().Score, kMax) << "saturates";
  game_->AddScore(-10, 0);
  EXPECT_EQ(Record().Score, kMax - 10);
}

TEST_F(GameControllerTest, GameController_CoinBoundsAndSaturation) {
  struct Case {
    const char* name;
    int32_t start;
    enum Operation : int32_t { Add, Remove, Set } operation;
    int32_t amount;
    int32_t expected;
  };
  // No round is started, so coins, unlike added score, must count outside play too. Adding 5 to
  // kMax - 1 would pass the limit by 4 and stops at kMax; taking 9 from 5 would give -4 and stops
  // at 0.
  const std::array<Case, 6> cases{{
      {"add", 5, Case::Add, 3, 8},
      {"add saturates", kMax - 1, Case::Add, 5, kMax},
      {"remove", 5, Case::Remove, 3, 2},
      {"remove more than the purse", 5, Case::Remove, 9, 0},
      {"set negative", 5, Case::Set, -5, 0},
      {"set", 5, Case::Set, 40, 40},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written straight to the record, so that each case starts from its exact value whatever the
    // last one left.
    Record().Coin = c.start;
    if (c.operation == Case::Add) game_->AddCoin(c.amount, 0);
    if (c.operation == Case::Remove) game_->RemoveCoin(c.amount, 0);
    if (c.operation == Case::Set) game_->SetCoin(c.amount, 0);
    EXPECT_EQ(Record().Coin, c.expected);
    // No frame passes after the call, so the counter has to be up to date when the call returns.
    EXPECT_EQ(coin_->Shown(), c.expected);
  }
  game_->SetScore(-5, 0);
  EXPECT_EQ(Record().Score, 0);
}

TEST_F(GameControllerTest, GameController_PlayTimeAsScoreTruncates) {
  // A leftover time from before the round, there to show that the start resets it.
  game_->SetGamePlayTime(2.9f);
  StartRound();
  EXPECT_EQ(game_->GamePlayTime(), 0.0f) << "a round starts from 0";
  // A step is 0.02 s, so 145 steps make 2.9 s; the tolerance below allows for rounding in the
  // float sum.
  Step(145);  // 2.9 s of play
  EXPECT_NEAR(game_->GamePlayTime(), 2.9f, 0.001f);
  game_->PauseGame();
  // One second of frames: a clock that ran on would show 3.9.
  Step(50);
  EXPECT_NEAR(game_->GamePlayTime(), 2.9f, 0.001f) << "no play time while paused";
  EXPECT_EQ(runtime::Time::TimeScale(), 0.0f);
  game_->ResumeGame();
  EXPECT_EQ(runtime::Time::TimeScale(), 1.0f);
}

TEST_F(GameControllerTest, GameController_NumbersAreGroupedWithCommas) {
  struct Case {
    int64_t number;
    const char* text;
  };
  // 999 and 1000 lie on either side of the first comma, and a minus sign must not count as a
  // digit. The lowest int64 has no positive counterpart in the type, so simply negating it before
  // grouping would overflow.
  const std::array<Case, 7> cases{{{0, "0"},
                                   {999, "999"},
                                   {1000, "1,000"},
                                   {1000000, "1,000,000"},
                                   {-1234567, "-1,234,567"},
                                   {kMax, "2,147,483,647"},
                                   {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(GameController::NumberToStringCommaNumber(c.number), c.text);
  }
}

TEST_F(GameControllerTest, GameController_RateGameOpensTheStorePageOfThePlatform) {
  std::vector<std::string> opened;
  // Stands in for the real opener and reports success. It holds `opened` by reference, so the list
  // must outlive every call.
  platform_->App().SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  game_->SetAndroidURL("https://play.example/store/apps/details?id=com.example.game");
  game_->RateGame();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://play.example/store/apps/details?id=com.example.game");
  EXPECT_FALSE(game_->CheckInternetAvailability()) << "the test platform reports no network";
}

// The shipped store pages are settings: read at creation, cleaned of white space, in place of the scene's.
TEST_F(GameControllerTest, GameController_StoreLinksComeFromTheSettings) {
  platform_->GetSettings().Set("links.android_store_url", " https://play.example/store/apps/details?id=a.b \n");
  platform_->GetSettings().Set("links.ios_store_url", "https://apps.example/ca/app/id42?mt=8");
  // The controller from SetUp was created before these settings were made, so it has to go and a
  // new one be created to read them.
  Engine().Destroy(&game_->Object());
  Step();
  game_ = Engine().CreateObject("GameController")->AddComponent<GameController>();
  Step();
  ASSERT_EQ(GameController::Instance(), game_);
  EXPECT_EQ(game_->AndroidURL(), "https://play.example/store/apps/details?id=a.b");
  EXPECT_EQ(game_->IOSURL(), "https://apps.example/ca/app/id42?mt=8");
  std::vector<std::string> opened;
  platform_->App().SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  game_->RateGame();
  // Both links are set, yet just the Android one is opened, and once.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example/store/apps/details?id=a.b"}));
}

// The editor's buttons: a missing link is the build error it will become, a link or a name goes to the clipboard.
TEST_F(GameControllerTest, GameController_LinkTestsAndAdNamesReachTheClipboard) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*action)(GameController&);
    std::string clipboard;  // empty: nothing copied, the error logged instead
    const char* error;
  };
  const std::array<Case, 5> cases{{
      {"no Android link", [](GameController& g) { g.TestAndroidURL(); }, "",
       "Build Error - Android store page URL not setup properly.\nWill fail android publish build."},
      {"no iOS link", [](GameController& g) { g.TestIOSURL(); }, "",
       "Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build."},
      {"banner", [](GameController& g) { g.AdMobBannerName(); }, "FairwayFrenzy_Android_Banner", nullptr},
      {"interstitial", [](GameController& g) { g.AdMobInterstitialName(); }, "FairwayFrenzy_Android_Interstitial",
       nullptr},
      {"rewarded video", [](GameController& g) { g.AdMobRewardedVideoName(); }, "FairwayFrenzy_Android_RewardedVideo",
       nullptr},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A known text before each case, so that "nothing copied" can't be mistaken for the previous
    // case's copy.
    platform_->App().SetClipboard("before");
    c.action(*game_);
    EXPECT_EQ(platform_->App().Clipboard(), c.clipboard.empty() ? "before" : c.clipboard);
    if (c.error != nullptr) {
      EXPECT_TRUE(Logged(c.error));
    }
  }
  // With a link set, the action that logged an error in the first case copies the link instead.
  game_->SetAndroidURL("https://play.example/store");
  game_->TestAndroidURL();
  EXPECT_EQ(platform_->App().Clipboard(), "https://play.example/store");
}

}  // namespace
}  // namespace game::testing
