// The spawn controller's automatic spawning on its own: the pace, the history it keeps, first and next patterns,
// and entities the data cannot supply.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/game/spawner_fixture.h"

namespace game::testing {
namespace {

using P = SpawnController::PatternType;

// Three patterns of one goose each, at the first spawn point.
constexpr const char* kThreePatterns = R"({"PatternDictionary": {
  "Pattern1": {"SpawnPointDataList": [{"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{"EntityType": "Goose"}]}]},
  "Pattern2": {"SpawnPointDataList": [{"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{"EntityType": "Goose"}]}]},
  "Pattern3": {"SpawnPointDataList": [{"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{"EntityType": "Goose",
               "EntityDelay": 30}]}]}}})";

// Controller fields that let patterns come without a round being played, with one score range
// offering all three patterns. Extra fields go after a comma that is written only when there are
// some, since JSON allows no trailing comma.
std::string Automatic(const std::string& more) {
  return R"("_allowPatternSpawnWhenGameNotPlaying": true,
    "_scoreDifficultyDataList": [{"ScoreRange": [0, 100], "PatternList": ["Pattern1", "Pattern2", "Pattern3"]}])" +
         (more.empty() ? "" : ", " + more);
}

using ControllerTest = SpawnerFixture;

TEST_F(ControllerTest, Spawner_AtMostOnePatternAFrameWhateverTheInterval) {
  struct Case {
    const char* name;
    std::string fields;
    int frames;
    size_t patterns;  // spawned in that many frames
  };
  // A frame is 0.02 s, so an interval of 0 or 0.01 s is due on every frame and ten frames give ten
  // patterns, never two in one. 120 frames are 2.4 s, which holds two whole one-second intervals.
  const std::array<Case, 3> cases{{
      {"no interval", Automatic(R"("_basePatternSpawnRate": 0)"), 10, 10},
      {"an interval shorter than a frame", Automatic(R"("_basePatternSpawnRate": 0.01)"), 10, 10},
      {"one second", Automatic(R"("_basePatternSpawnRate": 1)"), 120, 2},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(kThreePatterns, c.fields);
    // Only the growth is compared, so a pattern already recorded by the time Load returns does not
    // count.
    const size_t before = spawner_->PatternHistory().size();
    Step(c.frames);
    EXPECT_EQ(spawner_->PatternHistory().size() - before, c.patterns);
    // gtest sets the fixture up once per test, so each case rebuilds it by hand. The last SetUp
    // leaves a live fixture for gtest's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(ControllerTest, Spawner_KeepsOnlyItsLastPatternsAndNeverRepeatsTheLast) {
  struct Case {
    int32_t keep;
    size_t kept;
  };
  // A limit of 0 still keeps one entry, the current pattern.
  const std::array<Case, 3> cases{{{3, 3}, {1, 1}, {0, 1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keep);
    Load(kThreePatterns,
         Automatic(R"("_basePatternSpawnRate": 0, "_patternHistoryMaxCount": )" + std::to_string(c.keep)));
    // With no interval, 40 frames spawn far more patterns than any of the limits, so the history
    // has been trimmed.
    Step(40);
    EXPECT_EQ(spawner_->PatternHistory().size(), c.kept);
    EXPECT_EQ(spawner_->PatternHistory().back(), spawner_->CurrentPattern());
    EXPECT_NE(spawner_->CurrentPattern(), spawner_->NextPattern());
    // This must hold with a history of one too, where no older entry is left to read the previous
    // pattern from.
    EXPECT_NE(spawner_->PreviousPattern(), spawner_->CurrentPattern());
    TearDown();
    SetUp();
  }
}

TEST_F(ControllerTest, Spawner_StandsStillOutsidePlayUnlessAllowed) {
  Load(kThreePatterns, R"("_basePatternSpawnRate": 0,
    "_scoreDifficultyDataList": [{"ScoreRange": [0, 100], "PatternList": ["Pattern1", "Pattern2"]}])");
  Step(50);
  EXPECT_TRUE(spawner_->PatternHistory().empty()) << "no round is being played";
  EXPECT_EQ(OutCount(ObjectType::Goose), 0u);
  EXPECT_TRUE(spawner_->CanSpawnPattern()) << "the first pattern of the app comes at once when a round starts";
}

TEST_F(ControllerTest, Spawner_EntitiesTheDataCannotSupplyAreSkipped) {
  // Goose has no entry at all, Crocodile has one that names an object type without a pool, and
  // only GolfBall can be spawned.
  entities_ = R"({"EntityDataDictionary": {"GolfBall": {"ObjectType": "GolfBall"},
    "Crocodile": {"ObjectType": "Egg"}}})";
  Load(R"({"PatternDictionary": {"Pattern1": {"SpawnPointDataList": [{"SpawnPointType": "SpawnPoint1",
    "PatternEntityDataList": [{"EntityType": "Goose"}, {"EntityType": "Crocodile"}, {"EntityType": "GolfBall"}]}]}}})",
       R"("_basePatternSpawnRate": 0.1)");
  spawner_->SpawnPattern(1);
  // One second at a 0.1 s rate is about ten runs, enough to tell one message from one per run.
  Step(50);
  EXPECT_EQ(OutCount(ObjectType::Goose), 0u);
  EXPECT_EQ(CountLogged("the Entity Asset has no entry for Goose"), 1) << "once, not every run";
  EXPECT_EQ(CountLogged("the catalogue has no object pool Egg"), 1);
  EXPECT_GE(OutCount(ObjectType::GolfBall), 5u) << "the rest of the pattern still spawns";
  EXPECT_EQ(spawner_->SpawnedGolfBallCount(), static_cast<int32_t>(OutCount(ObjectType::GolfBall)));
}

}  // namespace
}  // namespace game::testing
