// Fixtures of game scenes: the shipped scene in the in-process headless host, with helpers to start a round and
// touch the screen, and the base of the small made-to-order scenes, with a bound-operation call and the record.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/argument.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/result.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/type_registry.h"
#include "runtime/host/host.h"
#include "runtime/input/input.h"
#include "runtime/tween/tween_system.h"
#include "tests/game/game_fixture.h"

namespace game::testing {

// Calls an operation registered by a component of the object, by name, as a button or a script would.
inline void CallOperation(runtime::Engine& engine, const std::string& objectPath, const std::string& operation,
                          runtime::Argument argument = {}) {
  runtime::GameObject* object = engine.Find(objectPath);
  ASSERT_NE(object, nullptr) << objectPath;
  for (const auto& component : object->Components()) {
    const runtime::TypeInfo* type = component->Type();
    if (type == nullptr) continue;
    for (const auto& op : type->operations) {
      if (op.name == operation) {
        op.call(*component, std::span<const runtime::Argument>(&argument, 1));
        return;
      }
    }
  }
  FAIL() << objectPath << " has no operation " << operation;
}

// A small scene written as text, loaded into a fresh engine with input and tweens and stepped once; the scene has
// a UI controller, which the test reaches as `ui_`.
class SmallSceneFixture : public GameFixture {
 protected:
  void LoadScene(const std::string& text, const std::string& file) {
    input_ = Engine().AddSystem(std::make_unique<runtime::InputSystem>());
    Engine().AddSystem(std::make_unique<runtime::TweenSystem>());
    auto result = runtime::SceneLoader::LoadText(Engine(), text, file, Engine().Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
    ui_ = UIController::Instance();
    ASSERT_NE(ui_, nullptr);
    Step();
  }

  void Call(const std::string& objectPath, const std::string& operation, runtime::Argument argument = {}) {
    CallOperation(Engine(), objectPath, operation, std::move(argument));
  }
  SaveGameData& Record() { return SaveGameController::Instance()->SaveGameData(); }

  UIController* ui_ = nullptr;
  runtime::InputSystem* input_ = nullptr;
};

class GameSceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("fairway-scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(folder_);
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 11;
    options.dataDir = (folder_ / "data").string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    options.settingOverrides = settings_;
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    Step(10);
    // A fresh data folder is a first start: the age gate asks before anything else.
    ASSERT_NE(UIPrivacyController::Instance(), nullptr);
    if (!answerAgeGate_) return;
    UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    Step(10);
  }

  void TearDown() override {
    host_.reset();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  void Step(int frames = 1) { host_->StepFrames(frames); }
  runtime::Engine& Engine() { return host_->GetEngine(); }

  // The main menu's play button (screenshot pixels), then the round's entry, for a player past the tutorial.
  void StartRound() {
    ASSERT_NE(SaveGameController::Instance(), nullptr);
    SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
    host_->PushTouch(0, 1, {270, 590});
    Step();
    host_->PushTouch(2, 1, {270, 590});
    Step(60);
    ASSERT_NE(WorldController::Instance(), nullptr);
    ASSERT_TRUE(WorldController::Instance()->GamePlaying());
  }

  // Phase 0 down, 1 move, 2 up; `screen` is a game-screen point (origin bottom-left), as touches report it.
  void Touch(int phase, int finger, runtime::Vec2 screen) {
    host_->PushTouch(phase, finger, {screen.x, 960.0f - screen.y});
  }
  void Key(const std::string& key, bool down) { host_->PushKey(key, down); }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  // A fixture about the age gate itself clears this in its constructor and finds the gate asking.
  bool answerAgeGate_ = true;
  // `--set` values for the run, given before SetUp (a fixture's constructor, or a test that calls SetUp again).
  std::vector<std::string> settings_;
  static inline int counter_ = 0;
};

}  // namespace game::testing
