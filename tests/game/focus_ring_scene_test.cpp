// The menus' focus ring in the real scene: hidden for a player who taps, shown once the keys are used, hidden
// again by the next tap.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/selectable.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;

// Drives the loaded game scene with taps and key presses and reads the outcome from the UI
// controller and the focus navigator. The age gate is left unanswered, so a test starts on the
// privacy screen and has to tap its own way to the menu. Input builds on the screen the previous
// input left, which makes the order of the steps part of the test.
class FocusRingScene : public GameSceneFixture {
 protected:
  // Set in the constructor because gtest runs it before SetUp, and the base SetUp reads the flag
  // to decide whether to answer the gate.
  FocusRingScene() { answerAgeGate_ = false; }

  const runtime::FocusNavigator& Navigator() const { return runtime::EventSystem::Current()->Navigator(); }
  // A finger's tap at a screenshot pixel.
  void Tap(runtime::Vec2 pixel) {
    host_->PushTouch(0, 1, pixel);
    Step();
    host_->PushTouch(2, 1, pixel);
    Step(20);
  }
  void Press(const std::string& key) {
    Key(key, true);
    Step();
    Key(key, false);
    Step(20);
  }
};

TEST_F(FocusRingScene, FocusRing_ShowsForKeysAndHidesForFingers) {
  struct Step {
    const char* name;
    const char* key;    // a key pressed, or null for a tap at `tap`
    runtime::Vec2 tap;  // screenshot pixels
    UIType activeUI;
    bool ringShown;
  };
  const std::array<Step, 8> steps{{
      {"the gate asks", nullptr, {}, UIType::Privacy, false},
      {"a finger answers it", nullptr, {270, 450}, UIType::MainMenu, false},
      {"an arrow", "down", {}, UIType::MainMenu, true},
      {"a finger on the empty field", nullptr, {40, 400}, UIType::MainMenu, false},
      {"Tab", "tab", {}, UIType::MainMenu, true},
      {"a finger on OPTIONS", nullptr, {270, 720}, UIType::Options, false},
      {"the back key is no focus key", "escape", {}, UIType::MainMenu, false},
      {"a pad's d-pad", "pad_right", {}, UIType::MainMenu, true},
  }};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.key != nullptr) {
      // A row with no key and a tap x of 0 sends no input and only checks the state, as the first
      // row does.
      Press(step.key);
    } else if (step.tap.x != 0) {
      Tap(step.tap);
    }
    // Fatal, since the later rows would tap at places on the wrong screen.
    ASSERT_EQ(UIController::Instance()->ActiveUI(), step.activeUI);
    EXPECT_EQ(Navigator().RingShown(), step.ringShown);
    EXPECT_NE(Navigator().Focused(), nullptr) << "the focus is kept while its ring hides";
  }
}

TEST_F(FocusRingScene, FocusRing_ArrowsThatSteerARoundShowItOnThePauseScreen) {
  Tap({270, 450});
  SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
  Tap({270, 590});  // PLAY
  Step(60);
  ASSERT_TRUE(WorldController::Instance()->GamePlaying());
  EXPECT_FALSE(Navigator().RingShown());
  // The escape row above shows that escape alone does not bring the ring out, so the ring on the
  // pause screen has to come from this arrow.
  Press("left");
  Press("escape");
  ASSERT_EQ(UIController::Instance()->ActiveUI(), UIType::Pause);
  EXPECT_TRUE(Navigator().RingShown());
  ASSERT_NE(Navigator().Focused(), nullptr);
  EXPECT_EQ(Navigator().Focused()->Object().Name(), "ResumeButton");
}

}  // namespace
}  // namespace game::testing
