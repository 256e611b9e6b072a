// The input front's joystick list by mode: which joystick an index reads, and nothing for an empty list.
#include "game/player/input_controller.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

class InputFront : public GameFixture {
 protected:
  // The secondary argument is pasted into the JSON as it stands, so a name must bring its own
  // quotes and a bare null is possible. The mode is put between quotes by the template.
  void Load(const std::string& mode, const std::string& secondary = "\"Second\"") {
    // Doubled braces are how fmt writes a literal brace; the two single pairs are the places for
    // mode and secondary. The sprite and the label start with alphas 0.3 and 0.8, so a later alpha
    // of 1 can't be left over from loading.
    const std::string scene = fmt::format(R"({{"objects": [
      {{"name": "First", "components": [{{"type": "RectTransform"}}, {{"type": "CorvaneJoystick", "_joystickConfiguration": {{}}}}]}},
      {{"name": "Second", "components": [{{"type": "RectTransform"}}, {{"type": "CorvaneJoystick", "_joystickConfiguration": {{}}}}]}},
      {{"name": "InputController", "components": [{{"type": "InputController", "_joystickMode": "{}",
        "_primaryJoystick": "First", "_secondaryJoystick": {}}}]}},
      {{"name": "PlayButton", "components": [{{"type": "SpriteRenderer", "color": [1, 0.5, 0, 0.3]}},
        {{"type": "PlayButton", "_buttonSpriteRenderer": "PlayButton", "_text": "PlayButton/Text"}}],
       "children": [{{"name": "Text", "components": [{{"type": "RectTransform"}}, {{"type": "Label", "color": [0, 0, 1, 0.8]}}]}}]}}]}})",
                                          mode, secondary);
    auto result =
        runtime::SceneLoader::LoadText(Engine(), scene, "scenes/InputTest.json", Engine().Scenes().Templates());
    // ASSERT_TRUE returns from the function it stands in, so Load has to return void.
    ASSERT_TRUE(result) << result.error;
    Step();
    // Fetched again on every Load, because the mode test loads several scenes within one fixture.
    input_ = InputController::Instance();
    ASSERT_NE(input_, nullptr);
  }
  // The found object is used without a null check, so the name must exist in the loaded scene.
  CorvaneJoystick* Widget(const char* name) { return Engine().Find(name)->GetComponent<CorvaneJoystick>(); }
  InputController* input_ = nullptr;
};

TEST_F(InputFront, InputFront_ModeDecidesWhichJoysticksAnIndexReads) {
  struct Case {
    const char* mode;
    int32_t count;
    bool active;
  };
  const std::array<Case, 3> cases{{{"SingleJoystick", 1, true}, {"DualJoystick", 2, true}, {"Unassigned", 0, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // All modes run in one fixture and load objects of the same names, so each case starts over
    // before it loads.
    Restart();
    Load(c.mode);
    EXPECT_EQ(input_->ActiveJoystickCount(), c.count);
    EXPECT_EQ(input_->Object().ActiveSelf(), c.active) << "an unassigned front switches itself off";
    EXPECT_EQ(input_->Joystick(0), c.count > 0 ? Widget("First") : nullptr);
    EXPECT_EQ(input_->Joystick(1), c.count > 1 ? Widget("Second") : nullptr);
    // Even with two joysticks only the first follows the keys, otherwise one key press would move
    // both.
    EXPECT_EQ(Widget("First")->FollowsKeysAndGamepad(), c.count > 0) << "the keys drive joystick 0 only";
    EXPECT_FALSE(Widget("Second")->FollowsKeysAndGamepad());
    // Also runs for the unassigned mode, where there is no joystick 0, so the call has to cope
    // with an empty list.
    input_->ResetJoystick(0);
    EXPECT_FALSE(input_->HasInput(0));
    EXPECT_EQ(input_->GetXAxis(0), 0);
  }
}

TEST_F(InputFront, InputFront_AMissingJoystickReadsNothing) {
  // The count follows the mode, not what is assigned: it stays 2 although index 1 holds nothing. A
  // caller that loops up to the count must therefore expect a null joystick.
  Load("DualJoystick", "null");
  EXPECT_EQ(input_->ActiveJoystickCount(), 2);
  EXPECT_EQ(input_->Joystick(1), nullptr);
  EXPECT_EQ(input_->GetYAxis(1), 0);
  EXPECT_FALSE(input_->HasInput(1));
  EXPECT_EQ(input_->GetJoystickDirection(1), CorvaneJoystick::JoystickDirection::None);
  // Nothing is checked afterwards; the test passes if both calls return with no joystick behind
  // the index.
  input_->EnableJoystick(1);
  input_->DisableJoystick(1);
}

TEST_F(InputFront, InputFront_AJoystickWithoutAConfigurationDoesNothing) {
  Load("SingleJoystick");
  runtime::GameObject* object = Engine().CreateObject("Bare");
  object->AddComponent<runtime::RectTransform>();
  // Added in code, so unlike the scene's joysticks it has no configuration. Each call below has to
  // handle that, including in the Step that follows.
  auto* bare = object->AddComponent<CorvaneJoystick>();
  Step();
  bare->DisableJoystick();
  EXPECT_TRUE(bare->JoystickEnabled()) << "disabling needs a configuration";
  bare->ResetJoystick();
  EXPECT_FALSE(bare->HasInput());
  EXPECT_EQ(bare->GetXAxis(), 0);
  EXPECT_EQ(bare->GetJoystickDirection(), CorvaneJoystick::JoystickDirection::None);
}

TEST_F(InputFront, InputFront_ThePlayButtonIsHalfSeeThroughExactlyWhileJoystickZeroIsHeld) {
  Load("SingleJoystick");
  auto* sprite = Engine().Find("PlayButton")->GetComponent<runtime::SpriteRenderer>();
  auto* text = Engine().Find("PlayButton/Text")->GetComponent<runtime::Label>();
  // The step inside Load has already replaced both alphas, while red, green and blue are as
  // loaded.
  EXPECT_EQ(sprite->GetColor(), (runtime::Color{1, 0.5f, 0, 1})) << "alpha 1 whatever it was made with";
  EXPECT_EQ(text->GetColor(), (runtime::Color{0, 0, 1, 1}));

  // The configuration is copied, changed and handed back. Only the hold flag is set and no touch
  // is sent, so the button's reaction depends on that flag alone.
  JoystickConfiguration held = *Widget("First")->Configuration();
  held.PlayerIsTouchingJoystick = true;
  Widget("First")->SetJoystickConfiguration(held);
  Step();
  EXPECT_EQ(sprite->GetColor(), (runtime::Color{1, 0.5f, 0, 0.5f}));
  EXPECT_EQ(text->GetColor(), (runtime::Color{0, 0, 1, 0.5f}));
  // Resetting drops the hold, and the button picks this up in the next step.
  Widget("First")->ResetJoystick();
  Step();
  EXPECT_EQ(sprite->GetColor().a, 1);
}

}  // namespace
}  // namespace game::testing
