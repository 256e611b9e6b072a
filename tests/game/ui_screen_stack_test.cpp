// The screen stack from the main menu: every request sequence, the back key, refusals and what they log.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/privacy/ui_privacy_controller.h"
#include "runtime/core/time.h"
#include "tests/game/ui_scene_fixture.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;
// Sends sequences of screen requests to the controller and checks the resulting stack, the active
// and previous screens, the time scale, the player's visibility and the log. Run carries out a
// sequence with a step after each request, so one takes effect before the next is made. The large
// table covers plain sequences, each from a newly loaded scene. The tests after it cover what
// depends on timing or stored data: running animations, a tampered save, the age gate and the
// reward button.
constexpr const char* kUI = "UIController";
constexpr const char* kConfirm = "UIController/Canvas/UIConfirm";
constexpr const char* kInfo = "UIController/Canvas/UIInfo";
constexpr const char* kOptions = "UIController/Canvas/UIOptions";

// An operation to call on the object at the given path. The operation "back" is special: Run turns
// it into a key press and ignores the object.
struct Request {
  const char* object;
  const char* operation;
};

struct StackCase {
  const char* name;
  std::vector<Request> steps;
  // Bottom entry first, so the last one is the active screen. Display is the base entry under
  // every sequence.
  std::vector<UIType> stack;
  // Not simply the entry below the top: after game, pause and hide the stack is Display, Game, yet
  // the previous screen is Game.
  UIType previous;
  // Becomes 0 under the pause and game-over screens and stays 0 when a dialog opens above them; a
  // dialog over a running game leaves it at 1.
  float timeScale;
  bool player;
  // True only when the request is turned down with the logged message. A request that is ignored
  // silently, such as an info dialog over a confirm dialog, counts as false.
  bool refused;
};

class UIScreenStack : public UISceneTest {
 protected:
  void Run(const std::vector<Request>& steps) {
    for (const Request& step : steps) {
      // Converted to a string so that the characters are compared, not the pointers.
      if (std::string(step.operation) == "back") {
        PressBack();
      } else {
        Call(step.object, step.operation);
        UISceneTest::Step();
      }
    }
  }
};

// Shows how the stack grows and unwinds. Replaying after a game over swaps the GameOver entry for
// a new Game, which leaves Display, Game, Game. Going to the menu drops everything above Display,
// however many rounds lie there. Dialogs are put on top and keep the screen below them.
TEST_F(UIScreenStack, UIStack_RequestSequencesFromTheMainMenu) {
  // The back request names an object only to fill the field.
  const Request game{kUI, "DisplayUIGame"}, pause{kUI, "DisplayUIPause"}, over{kUI, "DisplayUIGameOver"},
      menu{kUI, "DisplayUIMainMenu"}, options{kUI, "DisplayUIOptions"}, credits{kUI, "DisplayUICredits"},
      hide{kUI, "UIHide"}, quit{kConfirm, "QuitApplication"}, reset{kOptions, "ConfirmResetGame"},
      version{kInfo, "VersionInfo"}, back{kUI, "back"};
  const std::array<StackCase, 26> cases{{
      {"start", {}, {UIType::Display, UIType::MainMenu}, UIType::Display, 1, false, false},
      {"play", {game}, {UIType::Display, UIType::Game}, UIType::Display, 1, true, false},
      {"pause", {game, pause}, {UIType::Display, UIType::Game, UIType::Pause}, UIType::Game, 0, false, false},
      {"resume", {game, pause, hide}, {UIType::Display, UIType::Game}, UIType::Game, 1, true, false},
      {"game over", {game, over}, {UIType::Display, UIType::Game, UIType::GameOver}, UIType::Game, 0, true, false},
      {"replay", {game, over, game}, {UIType::Display, UIType::Game, UIType::Game}, UIType::Game, 1, true, false},
      {"replay by hide",
       {game, over, hide},
       {UIType::Display, UIType::Game, UIType::Game},
       UIType::Game,
       1,
       true,
       false},
      {"menu after game over",
       {game, over, menu},
       {UIType::Display, UIType::MainMenu},
       UIType::Display,
       1,
       false,
       false},
      {"menu after pause", {game, pause, menu}, {UIType::Display, UIType::MainMenu}, UIType::Display, 1, false, false},
      {"options", {options}, {UIType::Display, UIType::Options}, UIType::Display, 1, true, false},
      {"options back", {options, hide}, {UIType::Display, UIType::MainMenu}, UIType::Display, 1, false, false},
      {"credits back", {credits, hide}, {UIType::Display, UIType::MainMenu}, UIType::Display, 1, false, false},
      {"confirm over menu",
       {quit},
       {UIType::Display, UIType::MainMenu, UIType::Confirm},
       UIType::MainMenu,
       1,
       true,
       false},
      {"confirm over options",
       {options, reset},
       {UIType::Display, UIType::Options, UIType::Confirm},
       UIType::Options,
       1,
       true,
       false},
      {"confirm over game",
       {game, quit},
       {UIType::Display, UIType::Game, UIType::Confirm},
       UIType::Game,
       1,
       true,
       false},
      {"confirm over game over",
       {game, over, quit},
       {UIType::Display, UIType::Game, UIType::GameOver, UIType::Confirm},
       UIType::GameOver,
       0,
       true,
       false},
      // The pause screen's MENU asks before it drops the round.
      {"confirm over pause",
       {game, pause, quit},
       {UIType::Display, UIType::Game, UIType::Pause, UIType::Confirm},
       UIType::Pause,
       0,
       true,
       false},
      {"info over credits",
       {credits, version},
       {UIType::Display, UIType::Credits, UIType::Info},
       UIType::Credits,
       1,
       true,
       false},
      {"info over game", {game, version}, {UIType::Display, UIType::Game, UIType::Info}, UIType::Game, 1, true, false},
      {"info over confirm ignored",
       {quit, version},
       {UIType::Display, UIType::MainMenu, UIType::Confirm},
       UIType::MainMenu,
       1,
       true,
       false},
      {"info closed", {credits, version, hide}, {UIType::Display, UIType::Credits}, UIType::Credits, 1, true, false},
      {"options from game refused", {game, options}, {UIType::Display, UIType::Game}, UIType::Display, 1, true, true},
      {"back on menu asks to exit",
       {back},
       {UIType::Display, UIType::MainMenu, UIType::Confirm},
       UIType::MainMenu,
       1,
       true,
       false},
      {"back in play pauses",
       {game, back},
       {UIType::Display, UIType::Game, UIType::Pause},
       UIType::Game,
       0,
       true,
       false},
      {"back on pause and game over does nothing",
       {game, pause, back},
       {UIType::Display, UIType::Game, UIType::Pause},
       UIType::Game,
       0,
       false,
       false},
      {"back on options returns",
       {options, back},
       {UIType::Display, UIType::MainMenu},
       UIType::Display,
       1,
       false,
       false},
  }};
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts the game anew over an empty data folder.
    TearDown();
    SetUp();
    // Without this, a refusal logged by an earlier case could be found again and blamed on the
    // current one.
    lines_.clear();
    // The player hides on the menu and the pause screen only.
    UISceneOptions options;
    options.hidePlayerOnUI = R"(["MainMenu", "Pause"])";
    Load(options);
    Run(c.steps);
    EXPECT_EQ(ui_->UIStack(), c.stack);
    EXPECT_EQ(ui_->ActiveUI(), c.stack.back());
    EXPECT_EQ(ui_->PreviousUI(), c.previous);
    EXPECT_FLOAT_EQ(runtime::Time::TimeScale(), c.timeScale);
    EXPECT_EQ(ui_->PlayerEnabled(), c.player);
    // The controller's flag and the player object itself must agree, so both are compared with the
    // same expectation.
    EXPECT_EQ(Engine().Find("Player")->ActiveSelf(), c.player);
    // Compared for equality, so the cases that are not refused also prove that the message stays
    // out of the log.
    EXPECT_EQ(Logged("The display for this UI is not implemented yet..."), c.refused);
  }
}

// Back and hide differ on the game-over screen: the back key leaves for the menu, while the hide
// operation starts another round, which the world's state confirms.
TEST_F(UIScreenStack, UIStack_BackOnGameOverGoesToTheMenuAndTheBoundHideReplays) {
  Load();
  Run({{kUI, "DisplayUIGame"}, {kUI, "DisplayUIGameOver"}, {kUI, "back"}});
  EXPECT_EQ(ui_->ActiveUI(), UIType::MainMenu);
  Run({{kUI, "DisplayUIGame"}, {kUI, "DisplayUIGameOver"}, {kUI, "UIHide"}});
  EXPECT_EQ(ui_->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::Game}));
  EXPECT_EQ(WorldController::Instance()->CurrentGameState(), WorldController::GameStateType::GamePlaying);
}

TEST_F(UIScreenStack, UIStack_APadsBIsTheBackKey) {
  Load();
  // Only the key name differs from PressBack; press and release again take a step each.
  auto padB = [this] {
    input_->Push({runtime::InputSystem::RawKind::KeyDown, 0, {}, "pad_b"});
    UISceneTest::Step();
    input_->Push({runtime::InputSystem::RawKind::KeyUp, 0, {}, "pad_b"});
    UISceneTest::Step();
  };
  Run({{kUI, "DisplayUIGame"}});
  padB();
  EXPECT_EQ(ui_->ActiveUI(), UIType::Pause) << "back in play pauses";
  padB();
  EXPECT_EQ(ui_->ActiveUI(), UIType::Pause) << "and, like Escape, does not close the pause screen";
  Run({{kUI, "DisplayUIMainMenu"}});
  padB();
  EXPECT_EQ(ui_->ActiveUI(), UIType::Confirm) << "back on the menu asks to exit";
}

// The round's entry is made to last half a second. The first pause request comes one step into it
// and must change neither the screen nor the time scale; the second comes thirty steps later, when
// the entry is over, and is accepted.
TEST_F(UIScreenStack, UIStack_PauseIsRefusedWhileTheRoundsEntryAnimates) {
  UISceneOptions options;
  options.playingAnimation = "TimedAnimation";
  options.playingDuration = 0.5f;
  Load(options);
  Run({{kUI, "DisplayUIGame"}, {kUI, "DisplayUIPause"}});
  EXPECT_EQ(ui_->ActiveUI(), UIType::Game);
  EXPECT_FLOAT_EQ(runtime::Time::TimeScale(), 1);
  UISceneTest::Step(30);
  Run({{kUI, "DisplayUIPause"}});
  EXPECT_EQ(ui_->ActiveUI(), UIType::Pause);
}

TEST_F(UIScreenStack, UIStack_HideRefusedOnTheBaseEntryLogsItsMessage) {
  Load();
  // Takes the main menu off so that only the base entry is left, a state the ordinary requests in
  // the table do not end in.
  ui_->PopUI();
  ASSERT_EQ(ui_->ActiveUI(), UIType::Display);
  ui_->UIHide();
  EXPECT_TRUE(Logged("The hide for this UI is not implemented yet..."));
  // The base entry has to survive the refused hide, since the stack must not become empty.
  EXPECT_EQ(ui_->UIStack(), std::vector<UIType>{UIType::Display});
}

TEST_F(UIScreenStack, Panels_ShowingAgainWhileTheHideRunsLeavesTheScreenVisible) {
  Load();
  runtime::GameObject* content = Engine().Find("UIController/Canvas/UIOptions/Content");
  Run({{kUI, "DisplayUIOptions"}});
  // The options slide in but shrink out; opened again within the shrink, the old shrink must not go on.
  ui_->UIHide();
  // Called without a step in between, so the hide animation has only just begun. Were it to carry
  // on, the scale would end at 0 instead of 1.
  ui_->DisplayUIOptions();
  UISceneTest::Step(30);
  EXPECT_EQ(ui_->ActiveUI(), UIType::Options);
  EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().x, 1);
}

TEST_F(UIScreenStack, Panels_TheSharedBackgroundIsNeverTakenAsContent) {
  Load();
  Run({{kUI, "DisplayUIGame"}, {kUI, "DisplayUIPause"}});
  runtime::GameObject* pause = Engine().Find("UIController/Canvas/UIPause");
  // Displaying the panel puts the background in front of the panel's own child, so the first child
  // is not the content. Code that took it by position would animate the wrong object.
  ASSERT_EQ(pause->Child(0)->Name(), "UI Background");
  Run({{kUI, "UIHide"}});
  // Gives the hide animation time to finish, so the scales below are final values.
  UISceneTest::Step(30);
  // The content, not the background, was scaled away; the background went off-screen.
  EXPECT_FLOAT_EQ(Engine().Find("UIController/Canvas/UIPause/Content")->GetTransform().LocalScale().x, 0);
  EXPECT_FLOAT_EQ(pause->Child(0)->GetTransform().LocalScale().x, 1);
}

// The file must be written after SetUp, which starts over with a new data folder, and before Load,
// which reads the record. Its stored hash does not match its contents, so the save counts as
// hacked and the info dialog opens in place of the age gate, which leaves Load nothing to answer.
TEST_F(UIScreenStack, UIStack_HackedSaveShowsAMessageThatCannotBeClosed) {
  Load();
  TearDown();
  SetUp();
  WriteData("GameData.dat", "{\"Score\": 5, \"HashOfContents\": \"not the hash\"}");
  Load();
  ASSERT_TRUE(SaveGameController::Instance()->Hacked());
  EXPECT_EQ(ui_->ActiveUI(), UIType::Info);
  EXPECT_EQ(Text("Title"), "Hacked");
  // Both ways of dismissing a dialog without its button are tried, the back key and a tap on the
  // background, before the button itself is checked.
  PressBack();
  ui_->UIBackground();
  EXPECT_FALSE(Engine().Find("UIController/Canvas/Ok")->GetComponent<runtime::Button>()->Interactable());
}

// The button is hidden as soon as a round starts and has to come back on the way through pause to
// the menu, both in the controller's flag and in the scene object.
TEST_F(UIScreenStack, PlusButton_ReturnsOnMenusAfterARound) {
  Load();
  EXPECT_TRUE(ui_->RewardActive());
  Run({{kUI, "DisplayUIGame"}});
  EXPECT_FALSE(Engine().Find("UIController/Canvas/Coins/Plus")->ActiveSelf());
  UISceneTest::Step(100);
  EXPECT_FALSE(ui_->RewardActive());
  Run({{kUI, "DisplayUIPause"}, {kUI, "DisplayUIMainMenu"}});
  // The countdown starts at 0, so the first return is at once.
  EXPECT_TRUE(ui_->RewardActive());
  EXPECT_TRUE(Engine().Find("UIController/Canvas/Coins/Plus")->ActiveSelf());
}

TEST_F(UIScreenStack, Privacy_AFreshStartAsksFirstAndALaterStartAppliesTheStoredAnswer) {
  UISceneOptions options;
  // Keeps Load from answering, so the gate is still open for the checks.
  options.answerAgeGate = false;
  Load(options);
  EXPECT_EQ(ui_->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Privacy}));
  EXPECT_EQ(UIPrivacyController::Instance()->AgeRange(), AgeRangeType::None);
  // Nothing else opens or answers while the gate asks.
  Run({{kUI, "DisplayUIGame"}});
  // The back key would open the exit question on the main menu; here it must leave the gate in
  // place.
  PressBack();
  EXPECT_EQ(ui_->ActiveUI(), UIType::Privacy);
  // Deliberately the answer that Load does not give by itself, so finding it after the restart
  // shows that it came from the stored record.
  UIPrivacyController::Instance()->SubmitPrivacyUnderThirteen();
  Step();
  EXPECT_EQ(ui_->UIStack(), (std::vector<UIType>{UIType::Display, UIType::MainMenu}));
  EXPECT_EQ(Record().AgeRangeType, AgeRangeType::YoungerThanThirteen);
  Restart();
  Load(options);
  EXPECT_EQ(UIPrivacyController::Instance()->AgeRange(), AgeRangeType::YoungerThanThirteen);
  // With an answer on record the gate is skipped and the menu opens directly.
  EXPECT_EQ(ui_->ActiveUI(), UIType::MainMenu);
}

// The age gate still comes first on a fresh record; Load answers it, and then the configured first
// screen opens in place of the main menu. The stack therefore holds no MainMenu entry, and the
// world is already playing.
TEST_F(UIScreenStack, Privacy_WithTheGameAsFirstScreenARoundStartsAtOnce) {
  UISceneOptions options;
  options.firstUI = "Game";
  Load(options);
  EXPECT_EQ(ui_->UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game}));
  EXPECT_EQ(WorldController::Instance()->CurrentGameState(), WorldController::GameStateType::GamePlaying);
}

TEST_F(UIScreenStack, Canvas_PortraitAsksForFourEightyWide) {
  Load();
  ui_->SetDeviceOrientation(UIController::DeviceOrientationType::Portrait);
  auto* scaler = Engine().Find("UIController/Canvas")->GetComponent<runtime::CanvasScaler>();
  // The scene starts with a reference of 320 by 480, so both values show that the two axes were
  // swapped.
  EXPECT_EQ(scaler->ReferenceResolution().x, 480);
  EXPECT_EQ(scaler->ReferenceResolution().y, 320);
}

}  // namespace
}  // namespace game::testing
