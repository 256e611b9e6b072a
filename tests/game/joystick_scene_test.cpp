// The joystick on the game screen of the shipped scene, driven by scripted touches, the mouse and the keys.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/player/corvane_joystick.h"
#include "game/player/input_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {

// Stands in for a reader that comes later in the scene than the joystick: what it reads in its per-frame step.
class JoystickReader : public runtime::Component {
 public:
  // The component asks for the Update phase here, which is the one it overrides.
  JoystickReader() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<JoystickReader>&) {}
  // Starts at 0, so any other value must have come from an Update that ran.
  float seenX = 0;

 protected:
  // The instance is used without a null check, so this component needs a scene that holds an
  // InputController.
  void Update() override { seenX = InputController::Instance()->GetXAxis(0); }
};
FAIRWAY_REGISTER_COMPONENT(JoystickReader);

namespace {

class JoystickScene : public GameSceneFixture {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the lookups below search the scene it provides.
    // The pointers kept here belong to the engine and are only borrowed.
    GameSceneFixture::SetUp();
    runtime::GameObject* object = Engine().Find("UIController/Canvas/UIGame/Content/Joystick");
    ASSERT_NE(object, nullptr);
    joystick_ = object->GetComponent<CorvaneJoystick>();
    input_ = InputController::Instance();
    ASSERT_NE(joystick_, nullptr);
    ASSERT_NE(input_, nullptr);
    knob_ = Engine().Find("UIController/Canvas/UIGame/Content/Joystick/Knob");
    ASSERT_NE(knob_, nullptr);
  }
  // Touches are placed relative to this point and in multiples of the knob travel, so the tests do
  // not depend on the layout or the canvas scale.
  runtime::Vec2 Rest() const { return joystick_->RestPoint(); }
  float Travel() const { return joystick_->KnobMovementRadiusInPixels(); }
  runtime::Vec2 Knob() const { return knob_->GetTransform().Position().XY(); }
  void ExpectKnobAt(runtime::Vec2 where) const {
    EXPECT_NEAR(Knob().x, where.x, 0.01f);
    EXPECT_NEAR(Knob().y, where.y, 0.01f);
  }

  CorvaneJoystick* joystick_ = nullptr;
  InputController* input_ = nullptr;
  runtime::GameObject* knob_ = nullptr;
};

TEST_F(JoystickScene, JoystickScene_AFingerSteersAndTheKnobFollowsUntilLifted) {
  StartRound();
  // With no knob travel, every offset below would collapse onto the rest point and the test would
  // say nothing.
  ASSERT_GT(Travel(), 0);
  const float half = Travel() * 0.5f;
  // The first argument is the phase (0 presses, 1 moves, 2 lifts) and the second identifies the
  // finger. Half the travel must read as 0.5.
  Touch(0, 1, Rest() + runtime::Vec2{half, 0});
  Step();
  EXPECT_TRUE(input_->HasInput(0));
  EXPECT_NEAR(input_->GetXAxis(0), 0.5f, 1e-3f);
  EXPECT_NEAR(input_->GetYAxis(0), 0, 1e-3f);
  ExpectKnobAt(Rest() + runtime::Vec2{half, 0});

  // Three travels down is still within reach of a held touch. The axis stops at -1 and the knob
  // stops one travel from rest, although the finger is further away.
  Touch(1, 1, Rest() + runtime::Vec2{0, -Travel() * 3});
  Step();
  EXPECT_NEAR(input_->GetYAxis(0), -1, 1e-3f) << "beyond the knob travel the axes form a unit vector";
  ExpectKnobAt(Rest() + runtime::Vec2{0, -Travel()});

  Touch(2, 1, Rest() + runtime::Vec2{0, -Travel() * 3});
  Step(2);
  EXPECT_FALSE(input_->HasInput(0));
  EXPECT_EQ(input_->GetYAxis(0), 0);
  ExpectKnobAt(Rest());
}

TEST_F(JoystickScene, JoystickScene_TheNearerTouchDrivesAndAFarFirstTouchNeverTakesHold) {
  StartRound();
  const float tap = joystick_->TapRadiusInPixels();
  Touch(0, 1, Rest() + runtime::Vec2{-(tap + 10), 0});
  Step();
  EXPECT_FALSE(input_->HasInput(0)) << "a first touch outside the tap radius";
  // The first finger is still down, so two touches compete. This one is only a quarter of the
  // travel away and lies within the tap radius, which gives an axis of 0.25.
  Touch(0, 2, Rest() + runtime::Vec2{Travel() * 0.25f, 0});
  Step();
  EXPECT_TRUE(input_->HasInput(0));
  EXPECT_NEAR(input_->GetXAxis(0), 0.25f, 1e-3f) << "the second finger is nearer, so it drives";
}

TEST_F(JoystickScene, JoystickScene_KeysPressAVirtualFingerAndATouchOrTheMouseBeatsThem) {
  StartRound();
  Key("right", true);
  Step();
  EXPECT_TRUE(input_->HasInput(0));
  EXPECT_NEAR(input_->GetXAxis(0), 1, 1e-4f);
  ExpectKnobAt(Rest() + runtime::Vec2{Travel(), 0});
  // Right and up together make (1, 1), which is 1.41 long. Cut back to length 1, each axis becomes
  // the square root of 0.5, about 0.707, so diagonals are no faster than straight lines.
  Key("w", true);
  Step();
  EXPECT_NEAR(input_->GetXAxis(0), std::sqrt(0.5f), 1e-4f) << "two keys are clamped to length 1";
  EXPECT_NEAR(input_->GetYAxis(0), std::sqrt(0.5f), 1e-4f);

  // Both keys stay down from here on, and the touch points the opposite way, so the sign of the
  // axis tells which source won.
  Touch(0, 1, Rest() + runtime::Vec2{-Travel() * 0.5f, 0});
  Step();
  EXPECT_NEAR(input_->GetXAxis(0), -0.5f, 1e-3f) << "a real touch beats the keys";
  Touch(2, 1, Rest() + runtime::Vec2{-Travel() * 0.5f, 0});
  Step(2);
  EXPECT_NEAR(input_->GetXAxis(0), std::sqrt(0.5f), 1e-4f) << "the keys take over again once the finger is gone";

  // A mouse press (no finger) beats the keys too.
  using Raw = runtime::InputSystem::RawKind;
  auto* system = Engine().GetSystem<runtime::InputSystem>();
  // Pushed straight into the input system as a raw mouse event. The press is below the rest point
  // while the keys point up, so -1 can only come from the mouse.
  system->Push({Raw::MouseDown, 0, Rest() + runtime::Vec2{0, -Travel()}, {}, 0});
  Step();
  EXPECT_NEAR(input_->GetYAxis(0), -1, 1e-3f);
  system->Push({Raw::MouseUp, 0, Rest() + runtime::Vec2{0, -Travel()}, {}, 0});
  Step();
  EXPECT_NEAR(input_->GetYAxis(0), std::sqrt(0.5f), 1e-4f);

  // Both keys must be released, because either one alone would keep the virtual finger down.
  Key("right", false);
  Key("w", false);
  Step();
  EXPECT_FALSE(input_->HasInput(0));
  ExpectKnobAt(Rest());
}

TEST_F(JoystickScene, JoystickScene_AGamepadStickDeflectsAsFarAsItIsPushed) {
  StartRound();
  using Raw = runtime::InputSystem::RawKind;
  auto* system = Engine().GetSystem<runtime::InputSystem>();
  // Gamepad axis 0 is x and axis 1 is y. The deflection (0.5, -0.25) is about 0.56 long, so it is
  // not cut back, and the knob moves by that share of its travel.
  system->Push({Raw::GamepadAxis, 0, {}, {}, 0.5f});
  system->Push({Raw::GamepadAxis, 1, {}, {}, -0.25f});
  Step();
  EXPECT_NEAR(input_->GetXAxis(0), 0.5f, 1e-4f);
  EXPECT_NEAR(input_->GetYAxis(0), -0.25f, 1e-4f);
  ExpectKnobAt(Rest() + runtime::Vec2{0.5f, -0.25f} * Travel());
  // The stick keeps its last value until a new event arrives, so both axes are sent back to 0.
  system->Push({Raw::GamepadAxis, 0, {}, {}, 0});
  system->Push({Raw::GamepadAxis, 1, {}, {}, 0});
  Step();
  EXPECT_FALSE(input_->HasInput(0)) << "a stick at rest lets go";
}

TEST_F(JoystickScene, JoystickScene_OutsideARoundTheJoystickStaysFrozen) {
  Touch(0, 1, Rest());
  Step();
  EXPECT_FALSE(input_->HasInput(0)) << "the main menu is not a round";
  // The finger from the menu is lifted before the round begins, so the next press counts as a new
  // touch.
  Touch(2, 1, Rest());
  Step(2);

  StartRound();
  Touch(0, 1, Rest() + runtime::Vec2{Travel(), 0});
  Step();
  ASSERT_TRUE(input_->HasInput(0));
  UIController::Instance()->DisplayUIPause();
  // The finger lifts during the pause, yet five frames later the joystick still reports the hold
  // and the full axis. A reader that must stop during a pause can't rely on HasInput turning
  // false.
  Touch(2, 1, Rest() + runtime::Vec2{Travel(), 0});
  Step(5);
  EXPECT_TRUE(input_->HasInput(0)) << "a pause freezes the joystick as it was";
  EXPECT_NEAR(input_->GetXAxis(0), 1, 1e-4f);
}

TEST_F(JoystickScene, JoystickScene_BadIndicesAndADisabledJoystickReadNothing) {
  StartRound();
  // A finger holds joystick 0 at full deflection throughout, so a zero from another index can't
  // come from an idle joystick, and a stray reset or disable would show.
  Touch(0, 1, Rest() + runtime::Vec2{Travel(), 0});
  Step();
  for (int32_t index : {-1, 1, 5}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(input_->GetXAxis(index), 0);
    EXPECT_FALSE(input_->HasInput(index));
    EXPECT_EQ(input_->GetJoystickDirection(index), CorvaneJoystick::JoystickDirection::None);
    input_->ResetJoystick(index);
    input_->DisableJoystick(index);
  }
  EXPECT_TRUE(input_->HasInput(0)) << "calls for other indices leave joystick 0 alone";

  // The finger is not lifted while the joystick is off. Disabling drops the hold and sends the
  // knob home, and after enabling the same touch takes hold again without a new press.
  input_->DisableJoystick(0);
  Step();
  EXPECT_FALSE(input_->HasInput(0));
  EXPECT_EQ(input_->GetXAxis(0), 0) << "a disabled joystick reads 0 with a finger on it";
  ExpectKnobAt(Rest());
  input_->EnableJoystick(0);
  Step();
  EXPECT_NEAR(input_->GetXAxis(0), 1, 1e-4f);
}

TEST_F(JoystickScene, JoystickScene_AHoldingTouchInAnIgnoredRectangleLetsGoEveryOtherFrame) {
  StartRound();
  runtime::GameObject* ignored = Engine().CreateObject("Ignored", Engine().Find("UIController/Canvas/UIGame/Content"));
  auto* rect = ignored->AddComponent<runtime::RectTransform>();
  rect->SetSizeDelta({20, 20});
  // The rectangle is centred on the rest point, so the touch placed 2 px to its right falls inside
  // it.
  ignored->GetTransform().SetPosition(runtime::Vec3(Rest()));
  // The configuration is changed through a copy that is handed back, so the other settings stay as
  // the scene has them.
  JoystickConfiguration configuration = *joystick_->Configuration();
  configuration.IgnoreInputWhenTouchingTheseRectTranforms.push_back(rect);
  joystick_->SetJoystickConfiguration(configuration);

  Touch(0, 1, Rest() + runtime::Vec2{2, 0});
  std::array<bool, 4> held{};
  // No new touch events arrive during the four frames. The rectangle counts only against a touch
  // that already holds: frame 1 takes hold, frame 2 finds the holding touch inside and lets go,
  // frame 3 sees a free touch and takes hold again, and frame 4 lets go once more.
  for (bool& each : held) {
    Step();
    each = input_->HasInput(0);
  }
  EXPECT_EQ(held, (std::array<bool, 4>{true, false, true, false}));
}

TEST_F(JoystickScene, JoystickScene_ReadersLaterInTheSceneSeeThisFramesAxes) {
  StartRound();
  // Created after the scene is in place, so it comes later in the update order than the joystick.
  auto* reader = Engine().CreateObject("Reader")->AddComponent<JoystickReader>();
  Step();
  Touch(0, 1, Rest() + runtime::Vec2{Travel(), 0});
  // Exactly one step separates the touch from the check. If the reader ran before the joystick, it
  // would still see the 0 of the frame before.
  Step();
  EXPECT_NEAR(reader->seenX, 1, 1e-4f) << "the joystick updated before the reader in the same frame";
}

TEST_F(JoystickScene, JoystickScene_ACanvasScaleChangeRecomputesThePixelRadii) {
  StartRound();
  const float tap = joystick_->TapRadiusInPixels();
  // This size doubles the canvas scale, and the tap radius must double with it. The configuration
  // itself is not touched, so the joystick has to notice the new scale during the step.
  Engine().Resize(1080, 1920);
  Step();
  EXPECT_NEAR(joystick_->TapRadiusInPixels(), tap * 2, 0.01f);
}

}  // namespace
}  // namespace game::testing
