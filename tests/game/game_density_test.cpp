// The density setting scales the pools and caps that fill a round, and a value out of range is kept in bounds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "game/core/game_density.h"
#include "game/pool/pool_controller.h"
#include "runtime/core/result.h"
#include "runtime/host/host.h"

namespace game::testing {
namespace {

using ObjectType = PoolController::ObjectType;

TEST(GameDensity, GameDensity_ScalesCountsWithoutLosingAny) {
  struct Case {
    int32_t count;
    float density;
    int32_t expected;
  };
  const std::array<Case, 6> cases{{
      {90, 1, 90},
      {90, 10, 900},
      {3, 0.1f, 1},  // a kind that exists keeps at least one
      {0, 10, 0},
      {-1, 10, -1},  // a designer's "none" stays what it was
      {5, 2.5f, 13},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " at " + std::to_string(c.density));
    EXPECT_EQ(GameDensity::Scale(c.count, c.density), c.expected);
  }
}

// The shipped scene's pools under a given density setting.
template <class Type>
size_t PoolSize(const std::string& density, Type type) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway-density-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  runtime::LaunchOptions options;
  options.headless = true;
  options.seed = 5;
  options.dataDir = folder.string();
  options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
  if (!density.empty()) options.settingOverrides.push_back("game.density=" + density);
  size_t size = 0;
  {
    runtime::Host host(options);
    const runtime::Result started = host.Start();
    EXPECT_TRUE(started) << started.error;
    const runtime::Result loaded = host.LoadFirstScene();
    EXPECT_TRUE(loaded) << loaded.error;
    host.StepFrames(2);
    if (PoolController* pools = PoolController::Instance()) size = pools->PooledObjects(type).size();
  }
  std::filesystem::remove_all(folder);
  return size;
}

TEST(GameDensity, GameDensity_TheSettingScalesThePoolsOfTheShippedScene) {
  const size_t balls = PoolSize("", ObjectType::GolfBall);
  const size_t geese = PoolSize("", ObjectType::Goose);
  ASSERT_GT(balls, 0u);
  ASSERT_GT(geese, 0u);
  EXPECT_EQ(PoolSize("10", ObjectType::GolfBall), balls * 10);
  EXPECT_EQ(PoolSize("10", ObjectType::Goose), geese * 10);
  EXPECT_EQ(PoolSize("1000", ObjectType::Goose), geese * 20) << "the density is kept at 20 at most";
  EXPECT_EQ(PoolSize("lots", ObjectType::Goose), geese) << "a value that is no number counts as 1";
  // The spawner runs patterns ten times as often, so it needs as many timers; the sound players are a fixed set.
  using DefaultType = PoolController::DefaultType;
  EXPECT_EQ(PoolSize("10", DefaultType::PatternSpawnTimer), PoolSize("", DefaultType::PatternSpawnTimer) * 10);
  EXPECT_EQ(PoolSize("10", DefaultType::AudioSource), PoolSize("", DefaultType::AudioSource));
}

}  // namespace
}  // namespace game::testing
