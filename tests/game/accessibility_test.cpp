// The accessibility options in the real game scene: remapped keys steer, confirm, go back and pause while the
// shipped keys keep working when nothing is remapped; reduced motion stops the menu's pulses and bounces and the
// camera's shake, at once from the options screen and from the start when the settings say so.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/camera/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/ui/ui_accessibility_choice.h"
#include "game/ui/ui_button_special_play_game_animation.h"
#include "runtime/core/transform.h"
#include "runtime/input/key_bindings.h"
#include "runtime/platform/player_settings.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

constexpr const char* kCard = "UIController/Canvas/UIOptions/Content/Frame/Card";
constexpr const char* kPlayButton = "UIController/Canvas/UIMainMenu/Content/PlayButton";
constexpr const char* kLogo = "UIController/Canvas/UIMainMenu/Content/Logo";

class Accessibility : public GameSceneFixture {
 protected:
  // The bindings live for the process: a later test in the same run starts from the shipped keys.
  void TearDown() override {
    GameSceneFixture::TearDown();
    runtime::KeyBindings::ResetAll();
  }
  // A fresh run with these `--set` values.
  void Restart(std::vector<std::string> settings) {
    TearDown();
    settings_ = std::move(settings);
    SetUp();
  }
  // A new run on the same data folder, as the next start of the game reads the same player settings.
  void RestartOnTheSameData() {
    host_.reset();
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 11;
    options.dataDir = (folder_ / "data").string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    host_ = std::make_unique<runtime::Host>(options);
    ASSERT_TRUE(host_->Start());
    ASSERT_TRUE(host_->LoadFirstScene());
    Step(10);
  }
  runtime::Vec3 GolferAt() { return PlayerController::Instance()->Object().GetTransform().Position(); }
  void Press(const std::string& key) {
    Key(key, true);
    Step();
    Key(key, false);
    Step(20);
  }
  bool PlayPulsing() {
    return Engine().Find(kPlayButton)->GetComponent<UIButtonSpecialPlayGameAnimation>()->Animating();
  }
  bool LogoBouncing() { return Engine().Find(kLogo)->GetComponent<RectTransformSequenceAnimator>()->Animating(); }
  std::string SettingsFile() {
    std::ifstream in(folder_ / "data" / runtime::PlayerSettings::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(Accessibility, KeyBindings_RemappedKeysSteerAndTheShippedOnesDoWhenNothingIsRemapped) {
  struct Case {
    std::vector<std::string> settings;
    std::string key;
    runtime::Vec2 direction;  // the sign the golfer moves in; 0 for a key that does nothing
  };
  const std::array<Case, 11> cases{{
      {{}, "right", {1, 0}},
      {{}, "d", {1, 0}},
      {{}, "left", {-1, 0}},
      {{}, "w", {0, 1}},
      {{}, "down", {0, -1}},
      {{"keys.left=j"}, "j", {-1, 0}},
      // A remapped action's old keys are free for other uses; the other actions keep theirs.
      {{"keys.left=j"}, "left", {0, 0}},
      {{"keys.left=j"}, "right", {1, 0}},
      {{"keys.up=I, Up"}, "up", {0, 1}},
      {{"keys.up=I, Up"}, "i", {0, 1}},
      // A blank binding is no binding: the shipped keys, not a golfer who cannot turn right.
      {{"keys.right= "}, "right", {1, 0}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.settings.empty() ? std::string("shipped keys") : c.settings[0]) + ", key " + c.key);
    Restart(c.settings);
    StartRound();
    const runtime::Vec3 from = GolferAt();
    Key(c.key, true);
    Step(20);
    Key(c.key, false);
    Step(2);
    const runtime::Vec3 moved = GolferAt() - from;
    for (int axis = 0; axis < 2; ++axis) {
      const float along = axis == 0 ? moved.x : moved.y;
      const float wanted = axis == 0 ? c.direction.x : c.direction.y;
      if (wanted == 0) {
        EXPECT_NEAR(along, 0, 1e-3f) << "axis " << axis;
      } else {
        EXPECT_GT(along * wanted, 0.5f) << "axis " << axis;
      }
    }
  }
}

TEST_F(Accessibility, KeyBindings_RemappedConfirmBackAndPauseKeysWork) {
  Restart({"keys.confirm=e", "keys.back=q", "keys.pause=p"});
  auto* ui = UIController::Instance();
  ui->DisplayUIOptions();
  Step(30);
  Press("escape");
  EXPECT_EQ(ui->ActiveUI(), UIController::UIType::Options) << "escape is no longer the back key";
  Press("q");
  EXPECT_EQ(ui->ActiveUI(), UIController::UIType::MainMenu);
  // The main menu's focus starts on PLAY: the confirm key presses it.
  SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
  Press("e");
  Step(60);
  EXPECT_TRUE(WorldController::Instance()->GamePlaying());
  Press("p");
  EXPECT_EQ(ui->ActiveUI(), UIController::UIType::Pause);
  Press("p");
  EXPECT_EQ(ui->ActiveUI(), UIController::UIType::Game);
}

TEST_F(Accessibility, ReducedMotion_StopsTheMenuAnimatorsAndTheCameraShakeAndIsKept) {
  auto* camera = CameraController::Instance();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(PlayPulsing());
  EXPECT_TRUE(LogoBouncing());
  EXPECT_TRUE(camera->ShakeAllowed());

  Engine().Find(kCard)->GetComponent<UIAccessibilityChoice>()->SetReducedMotion(true);
  Step(5);
  EXPECT_FALSE(PlayPulsing());
  EXPECT_FALSE(LogoBouncing());
  EXPECT_EQ(Engine().Find(kLogo)->GetTransform().LocalScale().x, 1) << "left at rest, not mid-bounce";
  camera->ShakeCamera(1, 0.5f, true);
  EXPECT_FALSE(camera->CameraIsShaking());
  EXPECT_NE(SettingsFile().find("\"accessibility.reduced_motion\": \"true\""), std::string::npos) << SettingsFile();

  Engine().Find(kCard)->GetComponent<UIAccessibilityChoice>()->SetReducedMotion(false);
  Step(5);
  EXPECT_TRUE(PlayPulsing()) << "motion back: what pulses by itself pulses again";
  EXPECT_TRUE(LogoBouncing());
  camera->ShakeCamera(1, 0.5f, true);
  EXPECT_TRUE(camera->CameraIsShaking());

  Restart({"accessibility.reduced_motion=true"});
  EXPECT_FALSE(PlayPulsing()) << "reduced from the first frame";
  EXPECT_FALSE(LogoBouncing());
  EXPECT_FALSE(CameraController::Instance()->ShakeAllowed());
}

TEST_F(Accessibility, ReducedMotion_ScreensComeInHalfTheTimeWithoutOvershoot) {
  struct Case {
    bool reduced;
    bool atRest;
  };
  // The options screen scales in over 0.14 s with an overshooting curve; 5 steps of 0.02 s are 0.1 s.
  const std::array<Case, 2> cases{{{false, false}, {true, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reduced ? "reduced motion" : "full motion");
    Restart({std::string("accessibility.reduced_motion=") + (c.reduced ? "true" : "false")});
    UIController::Instance()->DisplayUIOptions();
    Step(5);
    const float scale = Engine().Find("UIController/Canvas/UIOptions/Content")->GetTransform().LocalScale().x;
    if (c.atRest) {
      EXPECT_FLOAT_EQ(scale, 1);
    } else {
      EXPECT_NE(scale, 1);
    }
  }
}

TEST_F(Accessibility, InterfaceScale_TheOptionsEnlargeTheRoundsWidgetsAtOnceAndKeepTheSize) {
  runtime::GameObject* pause = Engine().Find("UIController/Canvas/UIGame/Content/PauseButton");
  ASSERT_NE(pause, nullptr);
  EXPECT_EQ(pause->GetTransform().LocalScale().x, 1);
  auto* access = Engine().Find(kCard)->GetComponent<UIAccessibilityChoice>();
  access->SetInterfaceScale(125);
  EXPECT_FLOAT_EQ(pause->GetTransform().LocalScale().x, 1.25f);
  access->NextInterfaceScale();
  EXPECT_FLOAT_EQ(pause->GetTransform().LocalScale().x, 1.5f);
  EXPECT_NE(SettingsFile().find("\"accessibility.ui_scale\": \"150\""), std::string::npos) << SettingsFile();
  access->NextInterfaceScale();
  EXPECT_FLOAT_EQ(pause->GetTransform().LocalScale().x, 1) << "past the largest size comes the shipped one";
  access->SetInterfaceScale(150);
  // A new run reads the kept size from the player's settings file.
  RestartOnTheSameData();
  EXPECT_FLOAT_EQ(Engine().Find("UIController/Canvas/UIGame/Content/PauseButton")->GetTransform().LocalScale().x, 1.5f);
}

}  // namespace
}  // namespace game::testing
