// The golfer behind the age gate of a first start: hidden and still while the gate asks, back once it is answered.
#include <gtest/gtest.h>

#include "game/player/player_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;

class PrivacyGateScene : public GameSceneFixture {
 protected:
  PrivacyGateScene() { answerAgeGate_ = false; }

  UIController& UI() const { return *UIController::Instance(); }
  PlayerController& Player() const { return *PlayerController::Instance(); }
  bool GolferShown() const { return Player().Object().ActiveInHierarchy(); }
  runtime::Vec3 GolferAt() const { return Player().Object().GetTransform().Position(); }

  // What a player does to the golfer: the arrows held, and a finger dragged from where the joystick rests.
  void TryToSteer() {
    Key("left", true);
    Step(30);
    Key("left", false);
    host_->PushTouch(0, 3, {270, 758});
    Step();
    host_->PushTouch(1, 3, {200, 700});
    Step(30);
    host_->PushTouch(2, 3, {200, 700});
    Step();
  }
  // The gate's "13 OR OLDER" button, as a finger presses it (screenshot pixels).
  void AnswerOlder() {
    host_->PushTouch(0, 1, {270, 450});
    Step();
    host_->PushTouch(2, 1, {270, 450});
    Step(10);
  }
};

TEST_F(PrivacyGateScene, PrivacyGate_TheGolferIsHiddenAndStillWhileTheGateAsks) {
  ASSERT_EQ(UI().ActiveUI(), UIType::Privacy);
  EXPECT_FALSE(GolferShown());
  EXPECT_FALSE(UI().PlayerEnabled());
  TryToSteer();
  EXPECT_EQ(UI().ActiveUI(), UIType::Privacy);
  EXPECT_FALSE(GolferShown());
  EXPECT_FLOAT_EQ(GolferAt().x, 0);
  EXPECT_FLOAT_EQ(GolferAt().y, 0);
  EXPECT_FALSE(Player().IsAutoAttacking()) << "no swing behind the gate";
}

TEST_F(PrivacyGateScene, PrivacyGate_AnsweringOpensTheMainMenuAndTheRoundBringsTheGolferBack) {
  AnswerOlder();
  ASSERT_EQ(UI().ActiveUI(), UIType::MainMenu) << "the answer goes on to the main menu";
  EXPECT_EQ(UIPrivacyController::Instance()->AgeRange(), AgeRangeType::OlderThanThirteen);
  EXPECT_FALSE(GolferShown()) << "the main menu hides the golfer too";

  SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
  host_->PushTouch(0, 1, {270, 590});
  Step();
  host_->PushTouch(2, 1, {270, 590});
  Step(60);
  ASSERT_TRUE(WorldController::Instance()->GamePlaying());
  EXPECT_TRUE(GolferShown());
  Key("left", true);
  Step(30);
  Key("left", false);
  Step();
  EXPECT_LT(GolferAt().x, -1) << "the golfer steers in the round";
}

TEST_F(PrivacyGateScene, PrivacyGate_WithTheGameFirstTheAnswerStartsARoundWithTheGolferShown) {
  UI().SetFirstUI(UIController::FirstUIType::Game);
  AnswerOlder();
  // A first start opens its first round under the tutorial.
  EXPECT_EQ(UI().ActiveUI(), UIType::Tutorial);
  EXPECT_TRUE(GolferShown());
}

TEST_F(PrivacyGateScene, PrivacyGate_ClosingTheGateWithoutAScreenGivesTheGolferBackAsItWas) {
  UIPrivacyController::Instance()->HidePrivacy();
  Step();
  EXPECT_EQ(UI().ActiveUI(), UIType::Display);
  EXPECT_TRUE(GolferShown());
}

}  // namespace
}  // namespace game::testing
