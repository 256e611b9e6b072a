// The shipped game scene in the in-process headless host, with helpers to start a round and touch the screen.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "runtime/core/engine.h"
#include "runtime/core/result.h"
#include "runtime/host/host.h"
#include "runtime/input/input.h"

namespace game::testing {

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
  static inline int counter_ = 0;
};

}  // namespace game::testing
