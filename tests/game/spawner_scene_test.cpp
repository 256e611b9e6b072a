// The pattern spawner in the shipped game scene: what a newcomer sees, harder rows as the score grows, the live
// ball cap, clearings, and the shipped spawner data passing the editor's checks.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/game_controller.h"
#include "game/entities/crocodile.h"
#include "game/entities/goose.h"
#include "game/pool/pool_controller.h"
#include "game/spawner/entity_asset.h"
#include "game/spawner/pattern_asset.h"
#include "game/spawner/pattern_spawn_timer.h"
#include "game/spawner/spawn_controller.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/assets.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using ObjectType = PoolController::ObjectType;
using PatternType = SpawnController::PatternType;

// Adds views of the pooled objects to the scene fixture. The lists are snapshots: objects switch
// on and off as the scene steps, so the tests ask again after each step.
class SpawnerScene : public GameSceneFixture {
 protected:
  SpawnController& Spawner() { return *SpawnController::Instance(); }
  std::vector<runtime::GameObject*> Out(ObjectType type) {
    std::vector<runtime::GameObject*> out;
    for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(type)) {
      if (object->ActiveSelf()) out.push_back(object);
    }
    return out;
  }
  // Balls the patterns placed (the world's own balls live elsewhere).
  std::vector<runtime::GameObject*> PatternBalls() {
    // Filters by parent, because balls from the same pool can also sit elsewhere in the world, and
    // counting those would blur what the patterns did.
    std::vector<runtime::GameObject*> balls;
    for (runtime::GameObject* ball : Out(ObjectType::GolfBall)) {
      if (ball->Parent() == Spawner().SpawnedEntityContainer()) balls.push_back(ball);
    }
    return balls;
  }
};

// Plays 10 seconds at score 0 and matches every new ball with a warning seen earlier at the same
// place.
TEST_F(SpawnerScene, Spawner_ANewcomerSeesSinglesAndPairsEachWarnedFirst) {
  StartRound();
  struct Seen {
    runtime::Vec3 at;
    int frame;
  };
  std::vector<Seen> indicators;
  std::map<std::pair<uint64_t, uint32_t>, bool> balls;  // object and activation: each spawn once
  int spawns = 0;
  int warned = 0;
  // The round's entry already showed the first pattern's warnings.
  for (runtime::GameObject* indicator : Out(ObjectType::WarningIndicator)) {
    // These warnings appeared before counting began. Frame -100 makes them old enough for any
    // ball: even one at frame 0 is 100 frames later, well past the 38 required.
    indicators.push_back({indicator->GetTransform().Position(), -100});
  }
  for (int frame = 0; frame < 500; ++frame) {
    Step();
    for (runtime::GameObject* indicator : Out(ObjectType::WarningIndicator)) {
      const runtime::Vec3 at = indicator->GetTransform().Position();
      // A warning stays up for many frames, so a place already known keeps the frame at which it
      // was first seen. Recording it again would make the warning look younger than it is.
      const bool known = std::any_of(indicators.begin(), indicators.end(), [&](const Seen& seen) {
        return std::hypot(seen.at.x - at.x, seen.at.y - at.y) < 1e-3f;
      });
      if (!known) indicators.push_back({at, frame});
    }
    for (runtime::GameObject* ball : PatternBalls()) {
      // The pool reuses its objects, so the handle alone would merge two spawns of the same ball.
      // The activation serial tells them apart.
      const auto key = std::make_pair(static_cast<uint64_t>(ball->Handle().index), ball->ActivationSerial());
      if (balls.count(key) > 0) continue;
      balls[key] = true;
      ++spawns;
      const runtime::Vec3 at = ball->GetTransform().Position();
      // Where the ball appears, a warning stood for the indicator's delay (0.8 s).
      warned += std::any_of(indicators.begin(), indicators.end(), [&](const Seen& seen) {
        // A step is 0.02 s, so 0.8 s is 40 frames; asking for 38 leaves two frames of slack. The
        // distance of 0.3 is wider than the one used between warnings, because a ball need not sit
        // exactly on its warning.
        return std::hypot(seen.at.x - at.x, seen.at.y - at.y) < 0.3f && frame - seen.frame >= 38;
      });
    }
  }
  // Guards the next check, which would also hold with 0 of 0 if nothing had spawned.
  EXPECT_GE(spawns, 3);
  EXPECT_EQ(warned, spawns) << "every ball of a pattern is warned about first";
  const std::vector<PatternType>& history = Spawner().PatternHistory();
  ASSERT_GE(history.size(), 3u);
  for (PatternType pattern : history) {
    EXPECT_TRUE(pattern == PatternType::Pattern1 || pattern == PatternType::Pattern2) << runtime::EnumName(pattern);
  }
  // The spawner keeps its own count, and it must agree with the balls that are really active under
  // its container.
  EXPECT_EQ(Spawner().SpawnedGolfBallCount(), static_cast<int32_t>(PatternBalls().size()));
}

// Raises the score at the start of a round and checks that later choices come only from the
// matching row, often enough and without repeats.
TEST_F(SpawnerScene, Spawner_RowsGrowHarderWithTheScore) {
  struct Case {
    int32_t score;
    std::set<PatternType> allowed;
    int leastPatterns;  // in 12 s: these rows' intervals are 3, 2.5, 1.6 and 1 s
  };
  using P = PatternType;
  // Twelve seconds into a round the play-time table still holds its first row, so the score alone decides.
  const std::array<Case, 4> cases{{
      {0, {P::Pattern1, P::Pattern2}, 3},
      {15, {P::Pattern1, P::Pattern2, P::Pattern3, P::Pattern4}, 4},
      {40, {P::Pattern3, P::Pattern4, P::Pattern5, P::Pattern6, P::Pattern7}, 6},
      {500, {P::Pattern8, P::Pattern11, P::Pattern12, P::Pattern13, P::Pattern14}, 8},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    StartRound();
    GameController::Instance()->AddScore(c.score, 0);
    // The first pattern and the pending next one were chosen at the old score.
    const size_t before = Spawner().PatternHistory().size() + 1;
    Step(600);
    const std::vector<PatternType>& history = Spawner().PatternHistory();
    // Makes sure that at least one pattern was chosen at the new score; otherwise the loop below
    // would check nothing.
    ASSERT_GE(history.size(), before + 1);
    for (size_t i = before; i < history.size(); ++i) {
      EXPECT_EQ(c.allowed.count(history[i]), 1u) << runtime::EnumName(history[i]);
    }
    // Adding 2 counts the two skipped patterns back in. With one pattern in the history at the
    // start, before is 2, and a history of 5 gives 5 - 2 + 2 = 5.
    EXPECT_GE(static_cast<int>(history.size() - before + 2), c.leastPatterns);
    for (size_t i = 1; i < history.size(); ++i) {
      EXPECT_NE(history[i], history[i - 1]) << "no pattern twice in a row";
    }
    // Rebuilds the scene by hand so that score, history and play time start fresh for each case.
    // Ending on SetUp leaves the state that the framework's own TearDown expects.
    TearDown();
    SetUp();
  }
}

// Sets the spawner's ball count directly instead of placing balls, and checks both sides of the
// cap: above it nothing spawns, exactly at it one more ball may.
TEST_F(SpawnerScene, Spawner_TheLiveBallCapHoldsInPlay) {
  StartRound();
  Step(100);
  const size_t placed = PatternBalls().size();
  Spawner().SetSpawnedGolfBallCount(SpawnController::kPlayingBallCap + 1);
  for (int frame = 0; frame < 300; ++frame) {
    Step();
    // Compares with the balls already in play, not with zero. Some may leave during these 6
    // seconds, so the number may fall but not rise.
    ASSERT_LE(PatternBalls().size(), placed) << "no new ball above the cap";
  }
  // At the cap one more ball still comes; then the count is above it and nothing more does.
  Spawner().SetSpawnedGolfBallCount(SpawnController::kPlayingBallCap);
  // The loop ends as soon as the count stands one above the cap, and until then each step checks
  // that it never goes further.
  bool reachedAbove = false;
  for (int frame = 0; frame < 600 && !reachedAbove; ++frame) {
    Step();
    ASSERT_LE(Spawner().SpawnedGolfBallCount(), SpawnController::kPlayingBallCap + 1);
    reachedAbove = Spawner().SpawnedGolfBallCount() == SpawnController::kPlayingBallCap + 1;
  }
  EXPECT_TRUE(reachedAbove) << "a ball spawns while the count is at the cap";
}

// Clears the game while a pattern is under way and checks that its timers and warnings go at once
// and that nothing follows later.
TEST_F(SpawnerScene, Spawner_LeavingTheRoundClearsRunningPatterns) {
  StartRound();
  int frames = 0;
  // Waits for a visible warning, so that there is a running pattern to clear; the limit of 500
  // steps keeps a silent spawner from looping forever.
  while (Out(ObjectType::WarningIndicator).empty() && frames < 500) {
    Step();
    ++frames;
  }
  ASSERT_FALSE(Out(ObjectType::WarningIndicator).empty());
  ASSERT_GT(Spawner().RunningTimerCount(), 0);
  WorldController::Instance()->ClearGame();
  Step();
  EXPECT_EQ(Spawner().RunningTimerCount(), 0);
  EXPECT_TRUE(Out(ObjectType::WarningIndicator).empty());
  // 250 steps are 5 s, longer than the 3 s interval of the easiest row, so a timer that survived
  // the clearing would have had time to place a ball.
  Step(250);
  EXPECT_TRUE(PatternBalls().empty()) << "nothing spawns outside a round";
  EXPECT_EQ(Spawner().RunningTimerCount(), 0);
}

// Feeds a handmade pattern straight to a pooled timer, without the chooser, and checks which
// enemies appear, where, and that the ball count ignores them.
TEST_F(SpawnerScene, Spawner_EnemyPatternsPlaceTheWorldsGeeseAndCrocodiles) {
  using EntityType = SpawnController::EditorEntityType;
  StartRound();
  // A designer's pattern of enemies: a goose and a crocodile, each warned first, and one Any that may be neither a
  // ball nor a swing.
  auto asset = std::make_shared<PatternAsset>();
  PatternSpawnPointData point;
  point.SpawnPointType = SpawnController::EditorSpawnPointType::SpawnPoint7;
  for (EntityType type : {EntityType::Goose, EntityType::Crocodile, EntityType::Any}) {
    PatternEntityData entity;
    entity.EntityType = type;
    entity.ExcludingEntityList = std::vector<EntityType>{EntityType::GolfBall, EntityType::PlayerAttack};
    // Only the two named enemies are warned about; the Any entry covers the path without an
    // indicator.
    entity.UseIndicator = type != EntityType::Any;
    entity.IndicatorDelay = 0.5f;
    entity.IndicatorObjectType = ObjectType::WarningIndicator;
    point.PatternEntityDataList.push_back(entity);
  }
  asset->PatternDictionary[PatternType::Pattern9].SpawnPointDataList.push_back(point);
  runtime::GameObject* object =
      PoolController::Instance()->GetPooledObject(PoolController::DefaultType::PatternSpawnTimer);
  ASSERT_NE(object, nullptr);
  auto* timer = object->GetComponent<PatternSpawnTimer>();
  object->SetParent(Spawner().PatternSpawnTimerContainer());
  // Find returns a pointer into the asset's dictionary, so the asset has to live as long as the
  // timer reads the pattern. Setup comes before the object is switched on, so the timer has its
  // data when it starts.
  timer->Setup(PatternType::Pattern9, asset->Find(PatternType::Pattern9), asset);
  object->SetActive(true);
  // The regular spawner keeps running and may place balls meanwhile. Those raise the count and the
  // list alike, so the difference stays the same unless an enemy is counted as a ball.
  const int32_t counted = Spawner().SpawnedGolfBallCount() - static_cast<int32_t>(PatternBalls().size());
  // 60 steps are 1.2 s, enough for the indicator delay of 0.5 s and the spawns after it.
  Step(60);
  int geese = 0;
  int crocodiles = 0;
  for (ObjectType type : {ObjectType::Goose, ObjectType::Crocodile}) {
    for (runtime::GameObject* enemy : Out(type)) {
      if (enemy->Parent() != Spawner().SpawnedEntityContainer()) continue;  // the world's own timed enemies
      geese += enemy->GetComponent<Goose>() != nullptr ? 1 : 0;
      crocodiles += enemy->GetComponent<Crocodile>() != nullptr ? 1 : 0;
      // The spawn point lies at x 0 and y 8, and the enemies may already have moved since they
      // appeared.
      EXPECT_LT(std::hypot(enemy->GetTransform().Position().x, enemy->GetTransform().Position().y - 8), 2.5f)
          << "at the spawn point, give or take a few steps";
    }
  }
  // Three entries must give three enemies, so the Any entry has to become a goose or a crocodile.
  // Which one is left open, hence at least one of each below.
  EXPECT_EQ(geese + crocodiles, 3);
  EXPECT_GE(geese, 1);
  EXPECT_GE(crocodiles, 1);
  EXPECT_TRUE(timer->PatternSpawnFinished());
  EXPECT_EQ(Spawner().SpawnedGolfBallCount() - static_cast<int32_t>(PatternBalls().size()), counted)
      << "enemies are no balls";
}

// The editor's checks would change nothing in the shipped data: the spawn controller's children are its spawn
// points, the score rows are labelled by position, and the patterns carry no value their switches hide.
TEST(SpawnerData, ShippedData_PassesTheEditorsChecks) {
  std::ifstream in(std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  const nlohmann::json* spawner = nullptr;
  for (const auto& object : scene["objects"]) {
    // Points into the parsed scene, which therefore has to stay alive and unchanged while the
    // fields are read.
    if (object["name"] == "SpawnController") spawner = &object;
  }
  ASSERT_NE(spawner, nullptr);
  // The component is taken by position, so the spawn controller's data has to be the first
  // component of its object in the scene file.
  const nlohmann::json& fields = (*spawner)["components"][0];
  std::set<std::string> pointPaths;
  for (const auto& point : fields["_spawnPointDataList"]) pointPaths.insert(point["_spawnPointTransform"]);
  std::set<std::string> children;
  for (const auto& child : (*spawner)["children"])
    children.insert("SpawnController/" + child["name"].get<std::string>());
  // Comparing the sets catches both a child that is missing from the list and a listed path
  // without a child. A path listed twice would collapse into one entry.
  EXPECT_EQ(children, pointPaths);
  EXPECT_EQ(pointPaths.size(), 8u);

  const std::array<const char*, 5> labels{"Easy", "EasyMedium", "Medium", "MediumHard", "Hard"};
  std::set<std::string> rowPatterns;
  int32_t lastUpper = -1;
  for (size_t i = 0; i < fields["_scoreDifficultyDataList"].size(); ++i) {
    const auto& row = fields["_scoreDifficultyDataList"][i];
    // The label names five levels; the rows that keep the round rising past them stay Hard.
    EXPECT_EQ(row["DifficultyLevelType"], labels.at(std::min(i, labels.size() - 1)));
    // The row is found by its upper bound alone, so a bound that did not rise would leave its row
    // unreachable.
    EXPECT_GT(row["ScoreRange"][1].get<int32_t>(), lastUpper) << "rows in ascending score order";
    lastUpper = row["ScoreRange"][1];
    for (const auto& pattern : row["PatternList"]) rowPatterns.insert(pattern);
  }
  // The play-time rows line up with the score rows, one for one, in ascending order.
  const auto& timeRows = fields["_timeDifficultyDataList"];
  // The time row's index is used directly as a row of the score table, so the two tables must have
  // the same length.
  EXPECT_EQ(timeRows.size(), fields["_scoreDifficultyDataList"].size());
  int32_t lastSecond = -1;
  for (const auto& row : timeRows) {
    EXPECT_GT(row["TimeRange"][1].get<int32_t>(), lastSecond) << "rows in ascending time order";
    lastSecond = row["TimeRange"][1];
  }

  runtime::Assets::SetRoots({std::string(FAIRWAY_SOURCE_DIR) + "/assets"});
  auto patterns = runtime::LoadAsset<PatternAsset>("data/patterns.json");
  auto entities = runtime::LoadAsset<EntityAsset>("data/entities.json");
  ASSERT_TRUE(patterns) << patterns.error;
  ASSERT_TRUE(entities) << entities.error;
  // Works on a copy, so the loaded asset keeps its values; both are then written out and compared
  // as JSON, which covers every field that is saved.
  PatternAsset cleaned = **patterns;
  cleaned.ApplyHidingSwitches();
  runtime::Json before;
  runtime::Json after;
  runtime::FieldCodec<PatternAsset>::Write(**patterns, before);
  runtime::FieldCodec<PatternAsset>::Write(cleaned, after);
  EXPECT_EQ(before, after);

  std::ifstream poolsIn(std::string(FAIRWAY_SOURCE_DIR) + "/assets/resources/PoolCollection/PoolCollection.json");
  const nlohmann::json pools = nlohmann::json::parse(poolsIn);
  std::set<std::string> objectPools;
  for (const auto& pool : pools["PooledObjectDictionary"]) objectPools.insert(pool["Type"]);
  // Checked on its own, because the chooser falls back to Pattern1 even if no row lists it.
  EXPECT_NE((*patterns)->Find(PatternType::Pattern1), nullptr) << "the fallback pattern exists";
  for (const std::string& name : rowPatterns) {
    EXPECT_NE((*patterns)->Find(*runtime::EnumFromName<PatternType>(name)), nullptr) << name;
  }
  for (const auto& [type, pattern] : (*patterns)->PatternDictionary) {
    for (const PatternSpawnPointData& point : pattern.SpawnPointDataList) {
      for (const PatternEntityData& entity : point.PatternEntityDataList) {
        EXPECT_EQ((*entities)->EntityDataDictionary.count(entity.EntityType), 1u);
        // An entry without an indicator may name any indicator type, since it is not used; only
        // those in use need a pool to come from.
        if (entity.UseIndicator) {
          EXPECT_EQ(objectPools.count(std::string(runtime::EnumName(entity.IndicatorObjectType))), 1u);
        }
      }
    }
  }
  // The cache and the asset roots are shared by the whole process, so they are reset for the tests
  // that run afterwards.
  runtime::AssetCache::Clear();
  runtime::Assets::SetRoots({});
}

}  // namespace
}  // namespace game::testing
