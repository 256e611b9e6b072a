// Golf balls' triggers are not paired with one another: nothing on a ball listens to another ball, so a crowded
// round plays out with the pair ignored exactly as it did when the pair was met, every listened contact heard and
// every object in the same state; only the ignored pairs themselves are gone.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "game/autoplay/autoplay_bot.h"
#include "runtime/core/component.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/object_dump.h"
#include "runtime/physics/physics_system.h"

namespace game::testing {
namespace {

constexpr const char* kBallPair = "[\"Ball\", \"Ball\"],";

struct RoundOutcome {
  std::string report;        // the bot's line for the round so far
  std::string state;         // every object's dump but the physics settings (which name the pairs ignored)
  uint64_t delivered = 0;    // contacts told to a listening component
  uint64_t queued = 0;       // contacts begun or ended, heard or not
  bool ballsCollide = true;  // the Ball layer against itself
  int32_t objects = 0;
};

void DumpTree(const runtime::Engine& engine, const runtime::GameObject& object, std::string& out, int32_t& count) {
  if (object.IsDestroyed()) return;
  ++count;
  out += runtime::DumpGameObject(engine, object);
  out += runtime::DumpTransform(object);
  for (const auto& component : object.Components()) {
    if (component->Type() == nullptr || std::string(component->TypeName()) == "PhysicsSettings") continue;
    out += runtime::DumpComponent(object, *component);
  }
  for (runtime::ObjectHandle child : object.Children()) {
    if (const runtime::GameObject* each = child.Get()) DumpTree(engine, *each, out, count);
  }
}

class BallSensorPair : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway-ball-pair-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    quiet_ = runtime::Log::AddListener([](const std::string&, const std::string&, runtime::Log::Level) {});
  }
  void TearDown() override {
    runtime::Log::RemoveListener(quiet_);
    std::filesystem::remove_all(folder_);
  }

  static std::string ShippedScene() {
    std::ifstream in(std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The bot plays a seeded round in this scene at this density for a while.
  RoundOutcome Play(const std::string& sceneText, const std::string& name, float density, int frames) {
    const auto scene = folder_ / (name + ".json");
    std::ofstream(scene) << sceneText;
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 3;
    options.sceneFile = scene.string();
    options.dataDir = (folder_ / (name + "-data")).string();
    options.settingOverrides = {"game.density=" + std::to_string(density)};
    runtime::Host host(options);
    RoundOutcome outcome;
    runtime::Result ready = host.Start();
    if (ready) ready = host.LoadFirstScene();
    EXPECT_TRUE(ready) << ready.error;
    if (!ready) return outcome;
    AutoplayBot::Options bot;
    bot.Rounds = 1;
    bot.QuitWhenDone = false;
    AutoplayBot* player = AutoplayBot::Install(host.GetEngine(), bot);
    host.StepFrames(frames);
    player->Stop();
    if (!player->Reports().empty()) outcome.report = player->Reports().back().ToJsonLine();
    for (const runtime::GameObject* root : host.GetEngine().Roots()) {
      DumpTree(host.GetEngine(), *root, outcome.state, outcome.objects);
    }
    const runtime::PhysicsSystem* physics = host.GetEngine().GetSystem<runtime::PhysicsSystem>();
    const int32_t ball = host.GetEngine().LayerIndex("Ball");
    outcome.delivered = physics->DeliveredContacts();
    outcome.queued = physics->QueuedContacts();
    outcome.ballsCollide = physics->LayersCollide(ball, ball);
    return outcome;
  }

  std::filesystem::path folder_;
  int32_t quiet_ = -1;
};

TEST_F(BallSensorPair, BallSensorPair_IgnoredWithoutAnyListenerLosingAnEvent) {
  const std::string shipped = ShippedScene();
  const size_t at = shipped.find(kBallPair);
  ASSERT_NE(at, std::string::npos) << "the shipped scene ignores the Ball/Ball pair";
  std::string met = shipped;
  met.erase(at, std::string(kBallPair).size());

  struct Case {
    const char* name;
    float density;
    int frames;  // 20 ms each: the menu, the tutorial's pages of a first start, then the round
  };
  const std::array<Case, 2> cases{{{"normal density", 1, 3000}, {"ten times the density", 10, 3000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RoundOutcome ignored = Play(shipped, "ignored", c.density, c.frames);
    const RoundOutcome paired = Play(met, "paired", c.density, c.frames);
    EXPECT_FALSE(ignored.ballsCollide);
    EXPECT_TRUE(paired.ballsCollide);
    ASSERT_FALSE(ignored.report.empty());
    EXPECT_EQ(ignored.report, paired.report);
    EXPECT_EQ(ignored.delivered, paired.delivered) << "contacts heard by the game's components";
    EXPECT_GT(ignored.delivered, 0u);
    EXPECT_EQ(ignored.objects, paired.objects);
    EXPECT_TRUE(ignored.state == paired.state) << "the objects' state after the round differs";
    // The pairs no one heard are the ones gone.
    EXPECT_LT(ignored.queued, paired.queued);
  }
}

}  // namespace
}  // namespace game::testing
