// The golfer behind the age gate of a first start: hidden and still while the gate asks, back once it is answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/assets.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/platform/platform_services.h"
#include "runtime/ui/button.h"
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

// "Privacy policy" shows the game's own page in the in-game web view over the gate, and CLOSE goes back to the
// question; a hosted page, when the settings name one, opens in the browser instead.
TEST_F(PrivacyGateScene, PrivacyGate_ThePolicyLinkShowsTheGamesOwnPageUnlessAHostedOneIsSet) {
  UIPrivacyController& privacy = *UIPrivacyController::Instance();
  runtime::GameObject* page = Engine().Find("UIPrivacyController/Privacy Canvas/PolicyPage");
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->ActiveSelf());
  std::vector<std::string> opened;
  runtime::PlatformServices::Current().App().SetUrlOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Engine()
      .Find("UIPrivacyController/Privacy Canvas/Panel/Frame/Card/PolicyButton")
      ->GetComponent<runtime::Button>()
      ->Press();
  Step(2);
  EXPECT_TRUE(privacy.PrivacyPolicyDisplaying());
  EXPECT_TRUE(page->ActiveSelf());
  EXPECT_TRUE(opened.empty()) << "nothing leaves the game for its own page";
  auto text = runtime::Assets::ReadText("pages/privacy_policy.html");
  ASSERT_TRUE(text) << text.error;
  for (const char* part : {"What the game keeps", "What is sent, when and to whom", "Children under 13"}) {
    EXPECT_NE(text->find(part), std::string::npos) << part;
  }

  Engine()
      .Find("UIPrivacyController/Privacy Canvas/PolicyPage/Frame/CloseButton")
      ->GetComponent<runtime::Button>()
      ->Press();
  Step(2);
  EXPECT_FALSE(privacy.PrivacyPolicyDisplaying());
  EXPECT_FALSE(page->ActiveSelf());
  EXPECT_EQ(UI().ActiveUI(), UIType::Privacy) << "the question still waits for its answer";

  runtime::PlatformServices::Current().GetSettings().Set("links.privacy_url", "https://corvane.example/privacy");
  privacy.CorvanePrivacyPolicyURL();
  Step(2);
  EXPECT_EQ(opened, (std::vector<std::string>{"https://corvane.example/privacy"}));
  EXPECT_FALSE(privacy.PrivacyPolicyDisplaying());
}

}  // namespace
}  // namespace game::testing
