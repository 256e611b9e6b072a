// The real game scene in the headless host, with a round started and the golfer ready to steer; a test may
// change scene values first (a copy of the scene file with the texts replaced).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/save_game_controller.h"
#include "game/core/world_controller.h"
#include "game/entities/i_damageable.h"
#include "game/player/player_controller.h"
#include "game/pool/pool_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/transform.h"
#include "runtime/host/host.h"
#include "runtime/physics/circle_collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game::testing {

// Anything that can be hurt: an enemy to the golfer's touch and a target for its swings and skills.
class DamageTaker : public runtime::Component, public IDamageable {
 public:
  void TakeDamage(int32_t damage) override { taken += damage; }
  int32_t taken = 0;
};

class GolferScene : public ::testing::Test {
 protected:
  using Replacements = std::vector<std::pair<std::string, std::string>>;

  void TearDown() override { Stop(); }

  // A round started again in the same test first ends the last one: one engine at a time, and no log listener
  // left behind that points at a fixture which is gone.
  void Stop() {
    host_.reset();
    runtime::Log::RemoveListener(token_);
    token_ = 0;
    lines_.clear();
    std::error_code error;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
  }

  // The world's own spawns switched off, so a golfer test plays on a field with nothing the test did not put there.
  static Replacements EmptyField() {
    return {{"\"_maxGooseCount\": 10", "\"_maxGooseCount\": 0"},
            {"\"_maxCrocodileCount\": 3", "\"_maxCrocodileCount\": 0"},
            {"\"_maxItemCount\": 1", "\"_maxItemCount\": 0"},
            {"\"_maxBushCount\": 5", "\"_maxBushCount\": 0"},
            {R"({"target": "WorldController", "type": "WorldController", "operation": "SpawnStartingGolfBalls"},)", ""},
            // Nor do patterns roll balls in.
            {R"("PatternAsset": "data/patterns.json",)", ""}};
  }

  // Loads the scene (with the replacements made), opens the game screen and waits out the round's entry and the
  // joystick delay, so the golfer steers from the next frame on. Unless `populated`, the field starts empty.
  void StartRound(const Replacements& replacements = {}, bool populated = false) {
    Stop();
    folder_ = std::filesystem::temp_directory_path() /
              ("fairway-golfer-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(folder_);
    std::ifstream in(std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string scene = text.str();
    Replacements all = populated ? Replacements{} : EmptyField();
    all.insert(all.end(), replacements.begin(), replacements.end());
    for (const auto& [from, to] : all) {
      const size_t at = scene.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      scene.replace(at, from.size(), to);
    }
    const auto sceneFile = folder_ / "Game.json";
    std::ofstream(sceneFile) << scene;
    token_ = runtime::Log::AddListener(
        [this](const std::string& line, const std::string&, runtime::Log::Level) { lines_.push_back(line); });
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = sceneFile.string();
    options.dataDir = (folder_ / "data").string();
    options.frameTime = frameTime_;
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    Seconds(0.1);
    // A fresh data folder is a first start: the age gate asks before anything else.
    ASSERT_NE(UIPrivacyController::Instance(), nullptr);
    UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    Seconds(0.1);
    // A player past the tutorial: the round is played at once.
    SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
    UIController::Instance()->DisplayUIGame();
    Seconds(1.2);
    ASSERT_TRUE(WorldController::Instance()->GamePlaying());
    ASSERT_FALSE(Player().JoystickDelayed());
  }

  void Step(int frames = 1) { host_->StepFrames(frames); }
  void Seconds(double seconds) { Step(static_cast<int>(seconds / frameTime_ + 0.5)); }
  void KeyDown(const std::string& key) { host_->PushKey(key, true); }
  void KeyUp(const std::string& key) { host_->PushKey(key, false); }

  PlayerController& Player() const { return *PlayerController::Instance(); }
  runtime::Vec3 Position() const { return Player().Object().GetTransform().Position(); }
  runtime::Vec2 Velocity() const { return Player().Object().GetComponent<runtime::Rigidbody2D>()->Velocity(); }
  runtime::GameObject* Find(const std::string& path) const { return host_->GetEngine().Find(path); }
  int ActiveInPool(PoolController::ObjectType type) const {
    int count = 0;
    for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(type)) {
      count += object->ActiveInHierarchy() ? 1 : 0;
    }
    return count;
  }
  // On the enemy layer with a trigger; a second collider on a child, as the crocodile has, when asked.
  DamageTaker* SpawnDamageTaker(runtime::Vec2 at, bool secondCollider = false) {
    runtime::Engine& engine = host_->GetEngine();
    runtime::GameObject* enemy = engine.CreateObject("Enemy", nullptr, false);
    enemy->SetLayer(engine.LayerIndex("Enemy"));
    enemy->GetTransform().SetPosition(at);
    enemy->AddComponent<runtime::Rigidbody2D>()->SetBodyType(runtime::Rigidbody2D::BodyType::Kinematic);
    auto* collider = enemy->AddComponent<runtime::CircleCollider2D>();
    collider->SetIsTrigger(true);
    collider->SetRadius(0.4f);
    if (secondCollider) {
      runtime::GameObject* child = engine.CreateObject("Second", enemy);
      child->SetLayer(engine.LayerIndex("Enemy"));
      child->AddComponent<runtime::CircleCollider2D>()->SetIsTrigger(true);
    }
    auto* taker = enemy->AddComponent<DamageTaker>();
    enemy->SetActive(true);
    return taker;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : lines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  std::vector<std::string> lines_;
  int32_t token_ = 0;
  double frameTime_ = 0.02;  // the host's fixed frame, for rounds started after it is set
  static inline int counter_ = 0;
};

}  // namespace game::testing
