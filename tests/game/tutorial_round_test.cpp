// The shipped scene's tutorial over a fresh install's first round: it teaches page by page, then the round plays
// on, and the options' tutorial button brings it back for the next round.
#include <gtest/gtest.h>

#include <string>

#include "game/core/save_game_controller.h"
#include "game/entities/golf_ball.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/tutorial/ui_tutorial.h"
#include "game/ui/ui_confirm.h"
#include "game/ui/ui_game.h"
#include "game/ui/ui_options.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/platform/text_file.h"
#include "runtime/ui/button.h"
#include "runtime/ui/label.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;
constexpr const char* kCard = "UIController/Canvas/UITutorial/Content/Card";

class TutorialRound : public GameSceneFixture {
 protected:
  // The menu's play button as a fresh install's player presses it.
  void TapPlay() {
    host_->PushTouch(0, 1, {270, 590});
    Step();
    host_->PushTouch(2, 1, {270, 590});
    Step(30);
  }
  UITutorial& Tutorial() { return *UIController::Instance()->GetUITutorial(); }
  std::string Objective(int page) {
    const std::string path = std::string(kCard) + "/Pages/Page" + std::to_string(page) + "/Objective/Text";
    return Engine().Find(path)->GetComponent<runtime::Label>()->Text();
  }
  // An item from the pool dropped at the golfer's feet.
  void DropItemOnGolfer() {
    runtime::GameObject* item = PoolController::Instance()->GetPooledObject(PoolController::ObjectType::GolfClubItem);
    ASSERT_NE(item, nullptr);
    item->SetParent(WorldController::Instance()->ItemContainer());
    item->GetTransform().SetPosition(PlayerController::Instance()->Object().GetTransform().Position().XY());
    item->SetActive(true);
    Step(5);
  }
  // Balls not the spawner's (the round's starting ones, the tutorial's) lying between two distances of the golfer.
  int32_t UncountedBalls(float nearest = 0, float farthest = 1e9f) {
    const runtime::Vec2 golfer = PlayerController::Instance()->Object().GetTransform().Position().XY();
    int32_t count = 0;
    for (const runtime::ObjectHandle& child : WorldController::Instance()->ItemContainer()->Children()) {
      const runtime::GameObject* object = child.Get();
      if (object == nullptr || !object->ActiveSelf()) continue;
      const GolfBall* ball = object->GetComponent<GolfBall>();
      if (ball == nullptr || ball->IsCounted()) continue;
      const float distance = (object->GetTransform().Position().XY() - golfer).Length();
      if (distance >= nearest && distance <= farthest) ++count;
    }
    return count;
  }
  std::string SavedFile() const {
    return runtime::TextFile::Read((folder_ / "data" / "GameData.dat").string()).value_or("<missing>");
  }
};

TEST_F(TutorialRound, TutorialRound_AFreshInstallLearnsPageByPageThenPlaysOn) {
  // Away from the round's start, where a last round left him: the round's entry brings him back.
  PlayerController::Instance()->Object().GetTransform().SetPosition({4, 3, 0});
  TapPlay();
  UIController* ui = UIController::Instance();
  WorldController* world = WorldController::Instance();
  ASSERT_EQ(ui->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::Tutorial}));
  EXPECT_TRUE(world->GameTutorial());
  EXPECT_FALSE(world->GamePlaying()) << "nothing scores or spawns under the tutorial";
  EXPECT_TRUE(
      ui->GetUIGame()->Object().FindChild("Content/PauseButton")->GetComponent<runtime::Button>()->Interactable())
      << "the tutorial's round can be paused";
  EXPECT_EQ(Objective(1), "Hit a ball into the flag");
  // Its ball lies a short walk (1.6) from the golfer on the way to a flag, laid out after the round's entry.
  EXPECT_EQ(UncountedBalls(1.59f, 1.61f), 1) << "the first page opens with its ball beside the golfer";

  // The golfer walks under the tutorial, and the first steering move puts the hint away.
  runtime::GameObject* hint = Engine().Find("UIController/Canvas/UIGame/Content/IndicatorContainer");
  ASSERT_TRUE(hint->ActiveSelf());
  const float startX = PlayerController::Instance()->Object().GetTransform().Position().x;
  Key("right", true);
  Step(40);
  Key("right", false);
  Step();
  EXPECT_GT(PlayerController::Instance()->Object().GetTransform().Position().x, startX + 1);
  EXPECT_FALSE(hint->ActiveSelf());

  // An item picked up before its page counts for nothing.
  DropItemOnGolfer();
  EXPECT_EQ(Tutorial().CurrentTutorialPageIndex(), 0);
  // What a flag reports when a ball drops into its hole.
  ui->GetUITutorial()->AddToCheckpointCondition("Golfball");
  Step();
  ASSERT_EQ(Tutorial().CurrentTutorialPageIndex(), 1);
  EXPECT_EQ(Objective(2), "Pick up an item");
  Step(260);  // the club skill of the first item runs out: one skill at a time
  DropItemOnGolfer();
  ASSERT_EQ(Tutorial().CurrentTutorialPageIndex(), 2);
  EXPECT_EQ(Objective(3), "Collect 3 coins");
  for (int i = 0; i < 3; ++i) ui->GetUITutorial()->AddToCheckpointCondition("Coin");
  Step();
  EXPECT_EQ(Objective(3), "Well done! Press PLAY");
  EXPECT_EQ(ui->ActiveUI(), UIType::Tutorial);

  const int32_t tutorialBalls = UncountedBalls();
  Engine().Find(std::string(kCard) + "/PlayButton")->GetComponent<runtime::Button>()->Press();
  Step(5);
  EXPECT_EQ(ui->ActiveUI(), UIType::Game);
  EXPECT_EQ(UncountedBalls(), tutorialBalls) << "closing the tutorial leaves no first-page ball in the round";
  EXPECT_TRUE(world->GamePlaying());
  EXPECT_TRUE(
      ui->GetUIGame()->Object().FindChild("Content/PauseButton")->GetComponent<runtime::Button>()->Interactable());
  EXPECT_NE(SavedFile().find("\"TutorialEnabled\": false"), std::string::npos) << SavedFile();
}

TEST_F(TutorialRound, TutorialRound_TheOptionsTutorialButtonBringsItBackForTheNextRound) {
  UIController* ui = UIController::Instance();
  SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
  ui->DisplayUIGame();
  Step(30);
  ASSERT_EQ(ui->ActiveUI(), UIType::Game) << "a returning player's round has no tutorial";
  WorldController::Instance()->GameOver();
  Step(90);
  ASSERT_EQ(ui->ActiveUI(), UIType::GameOver);
  ui->DisplayUIMainMenu();
  Step(10);
  ui->DisplayUIOptions();
  Step(10);
  Engine()
      .Find("UIController/Canvas/UIOptions/Content/Frame/Card/TutorialButton")
      ->GetComponent<runtime::Button>()
      ->Press();
  Step(10);
  ASSERT_EQ(ui->ActiveUI(), UIType::Confirm);
  ui->GetUIConfirm()->Yes();
  Step(10);
  ASSERT_EQ(ui->ActiveUI(), UIType::MainMenu);
  ui->DisplayUIGame();
  Step(30);
  EXPECT_EQ(ui->ActiveUI(), UIType::Tutorial);
  EXPECT_EQ(Tutorial().CurrentTutorialPageIndex(), 0);
  EXPECT_TRUE(Tutorial().TutorialInProgress());
}

// A round that ends while the tutorial is up (only a script can do it) keeps its game-over screen for when the
// tutorial closes: the player is never left on a game screen with no round going on.
TEST_F(TutorialRound, TutorialRound_AGameOverUnderTheTutorialShowsItsScreenOnceTheTutorialCloses) {
  TapPlay();
  UIController* ui = UIController::Instance();
  ASSERT_EQ(ui->ActiveUI(), UIType::Tutorial);
  WorldController::Instance()->GameOver();
  Step(90);
  EXPECT_EQ(ui->ActiveUI(), UIType::Tutorial) << "the game-over screen waits under the tutorial";
  ASSERT_EQ(WorldController::Instance()->CurrentGameState(), WorldController::GameStateType::GameOver);
  for (int page = 0; page < 2; ++page) {
    Engine().Find(std::string(kCard) + "/NextButton")->GetComponent<runtime::Button>()->Press();
    Step(5);
  }
  Engine().Find(std::string(kCard) + "/PlayButton")->GetComponent<runtime::Button>()->Press();
  Step(10);
  EXPECT_EQ(ui->ActiveUI(), UIType::GameOver);
  EXPECT_EQ(ui->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::GameOver}));
}

}  // namespace
}  // namespace game::testing
