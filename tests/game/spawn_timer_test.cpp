// The pattern timer: entities after their delays with and without warning indicators, the per-frame draws of
// types and spawn points, data mistakes, and a clearing in the middle of a pattern.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>

#include "tests/game/spawner_fixture.h"

namespace game::testing {
namespace {

// Seconds that one Step() advances. The tests turn frames into time with it: 50 frames are one
// second.
constexpr float kFrame = 0.02f;

// Wraps one or more spawn point objects, separated by commas, into a pattern data set that holds
// only Pattern1.
std::string OnePattern(const std::string& points) {
  return R"({"PatternDictionary": {"Pattern1": {"SpawnPointDataList": [)" + points + "]}}}";
}

// A ball at SpawnPoint1 with the given timing; no indicator when `indicator` is false.
std::string TimedBall(float delay, bool indicator, float indicatorDelay, float afterSpawn) {
  // The doubled braces come out as single JSON braces; the lone pairs take the arguments in order.
  // The offset of 0.5 is what the position checks in the delay test rely on.
  return fmt::format(R"({{"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{{"EntityType": "GolfBall",
    "EntityDelay": {}, "EntityPosition": [0.5, 0], "UseIndicator": {}, "IndicatorDelay": {},
    "IndicatorDelayAfterSpawn": {}, "IndicatorObjectType": "WarningIndicator"}}]}})",
                     delay, indicator ? "true" : "false", indicatorDelay, afterSpawn);
}

using TimerTest = SpawnerFixture;

TEST_F(TimerTest, Timer_EntitiesFollowTheirDelaysWithAndWithoutIndicators) {
  struct Case {
    const char* name;
    float delay, indicatorDelay, afterSpawn;
    bool indicator;
    float indicatorAt, spawnAt, indicatorGoneAt, finishedAt;  // seconds from the first frame; -1 for never
  };
  // With an indicator the entity delay counts twice, before the indicator and again before the
  // entity. For 1, 0.5 and 2 the indicator comes at 1, the entity at 1 + 0.5 + 1 = 2.5, and the
  // indicator goes at 1 + 0.5 + 2 = 3.5. The pattern finishes with the later of the last two. For
  // 0.5, 0.5 and 0 the indicator goes at 1.0, before the entity at 1.5, and the entity ends the
  // pattern.
  const std::array<Case, 5> cases{{
      {"at once", 0, 0, 0, false, -1, kFrame, -1, kFrame},
      {"after a delay", 1, 0, 0, false, -1, 1, -1, 1},
      {"indicator, then the entity, then the indicator goes", 1, 0.5f, 2, true, 1, 2.5f, 3.5f, 3.5f},
      {"shipped timing", 0, 0.8f, 0.3f, true, kFrame, 0.8f, 1.1f, 1.1f},
      {"indicator gone before the entity comes", 0.5f, 0.5f, 0, true, 0.5f, 1.5f, 1.0f, 1.5f},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(OnePattern(TimedBall(c.delay, c.indicator, c.indicatorDelay, c.afterSpawn)));
    spawner_->SpawnPattern(1);
    // Events not seen stay at -1, the same mark the table uses for never, so the comparisons below
    // cover both.
    float indicatorAt = -1, spawnAt = -1, goneAt = -1, finishedAt = -1;
    runtime::Vec3 indicatorPlace;
    // 250 frames are 5 s, well past the latest finish at 3.5 s, so a timer that never finishes
    // fails the case instead of hanging it.
    for (int frame = 1; frame <= 250 && finishedAt < 0; ++frame) {
      Step();
      const float now = frame * kFrame;
      const auto indicators = Out(ObjectType::WarningIndicator);
      if (indicatorAt < 0 && !indicators.empty()) {
        indicatorAt = now;
        indicatorPlace = indicators[0]->GetTransform().Position();
      }
      // An indicator can only be gone after it has been seen; without that condition the first
      // empty frame would count.
      if (indicatorAt >= 0 && goneAt < 0 && indicators.empty()) goneAt = now;
      if (spawnAt < 0 && OutCount(ObjectType::GolfBall) > 0) {
        spawnAt = now;
        const runtime::Vec3 ball = Out(ObjectType::GolfBall)[0]->GetTransform().Position();
        // SpawnPoint1 stands at x = -10, and the offset of 0.5 makes -9.5.
        EXPECT_NEAR(ball.x, -9.5f, 1e-4f) << "the spawn point plus the entity's offset";
        if (c.indicator) {
          // The indicator marks the spawn point without the entity's offset, so the two lie 0.5
          // apart.
          EXPECT_NEAR(ball.x - indicatorPlace.x, 0.5f, 1e-4f) << "at the indicator's place";
        }
      }
      // No running timer also counts as finished, since a finished one may already be back in the
      // pool when the test looks.
      if (RunningTimers().empty() || RunningTimers()[0]->PatternSpawnFinished()) finishedAt = now;
    }
    // The tolerance is one and a half frames, as an event can only be seen on a whole frame.
    EXPECT_NEAR(indicatorAt, c.indicatorAt, 0.03f);
    EXPECT_NEAR(spawnAt, c.spawnAt, 0.03f);
    EXPECT_NEAR(goneAt, c.indicatorGoneAt, 0.03f);
    EXPECT_NEAR(finishedAt, c.finishedAt, 0.03f);
    EXPECT_EQ(OutCount(ObjectType::GolfBall), 1u) << "spawned once";
    // The finishing timer gets two more frames to leave the controller's list and return to the
    // pool.
    Step(2);
    EXPECT_EQ(spawner_->RunningTimerCount(), 0) << "a finished timer goes back to the pool";
    EXPECT_EQ(RunningTimers().size(), 0u);
    TearDown();
    SetUp();
  }
}

TEST_F(TimerTest, Timer_TwoPointsSpawnOneSecondApartAndFinishWithTheSecond) {
  Load(OnePattern(R"({"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{"EntityType": "GolfBall"}]},
                     {"SpawnPointType": "SpawnPoint2", "PatternEntityDataList": [{"EntityType": "GolfBall",
                      "EntityDelay": 1}]})"));
  spawner_->SpawnPattern(1);
  Step();
  EXPECT_EQ(OutCount(ObjectType::GolfBall), 1u);
  PatternSpawnTimer* timer = RunningTimers().at(0);
  // Starts at 1 for the step already taken, so the count times the frame length is the time since
  // the pattern started.
  int frames = 1;
  while (OutCount(ObjectType::GolfBall) < 2 && frames < 100) {
    // The first ball is out, but the timer has to wait for the slowest entity of all its points.
    EXPECT_FALSE(timer->PatternSpawnFinished());
    Step();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, 1.0f, 0.03f);
  EXPECT_TRUE(timer->PatternSpawnFinished()) << "finished on the frame of the last spawn";
  EXPECT_EQ(spawner_->SpawnedGolfBallCount(), 2);
}

TEST_F(TimerTest, Timer_DrawsInOneFrameGiveDifferentTypesAndPoints) {
  // Four Any entities due together take the four types; three AnySpawnPoint places take the three points left
  // after the exclusions (places that are no spawn point, or one this controller lacks, have no weight).
  Load(OnePattern(R"(
    {"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [
      {"ExcludingEntityList": []}, {"ExcludingEntityList": []}, {"ExcludingEntityList": []}, {"ExcludingEntityList": []}]},
    {"SpawnPointType": "AnySpawnPoint", "ExcludingSpawnPointList": ["SpawnPoint2", "Player", "SpawnPoint40"],
     "PatternEntityDataList": [{"EntityType": "Goose"}]},
    {"SpawnPointType": "AnySpawnPoint", "ExcludingSpawnPointList": ["SpawnPoint2", "Player", "SpawnPoint40"],
     "PatternEntityDataList": [{"EntityType": "Goose"}]},
    {"SpawnPointType": "AnySpawnPoint", "ExcludingSpawnPointList": ["SpawnPoint2", "Player", "SpawnPoint40"],
     "PatternEntityDataList": [{"EntityType": "Goose"}]})"));
  spawner_->SpawnPattern(1);
  Step();
  EXPECT_EQ(OutCount(ObjectType::GolfBall), 1u);
  EXPECT_EQ(OutCount(ObjectType::PlayerAttack), 1u);
  EXPECT_EQ(OutCount(ObjectType::Crocodile), 1u);
  const auto geese = Out(ObjectType::Goose);
  ASSERT_EQ(geese.size(), 4u) << "one drawn by Any, three at spawn points";
  // Positions are rounded to whole units so they can be compared as set members.
  std::set<std::pair<int, int>> places;
  for (runtime::GameObject* goose : geese) {
    const runtime::Vec3 at = goose->GetTransform().Position();
    places.insert({static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))});
  }
  EXPECT_TRUE(places.count({10, 0}) == 0) << "SpawnPoint2 is excluded";
  // Without SpawnPoint2 the points left are (-10, 0), (0, 8) and (0, -8). The goose drawn by Any
  // also stands at (-10, 0), so a goose there proves nothing; the other two points can only be
  // filled by the AnySpawnPoint draws.
  EXPECT_TRUE(places.count({0, 8}) == 1 && places.count({0, -8}) == 1);
  EXPECT_EQ(spawner_->SpawnedGolfBallCount(), 1) << "only a ball counts as a ball";
}

TEST_F(TimerTest, Timer_MistakesInThePatternAreLoggedOnceAndSkipped) {
  struct Case {
    const char* name;
    std::string point;
    const char* logged;
  };
  const std::array<Case, 5> cases{{
      {"no excluding entity list", R"({"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{}]})",
       "Pattern1: Create Excluding Entity List in Pattern Asset even if you are not excluding anything"},
      {"no excluding spawn point list", R"({"SpawnPointType": "AnySpawnPoint", "PatternEntityDataList": [
         {"EntityType": "GolfBall"}]})",
       "Pattern1: Create Excluding Spawn Point List in Pattern Asset even if you are not excluding anything"},
      {"no excluding destination list", R"({"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [
         {"EntityType": "GolfBall", "UseDestination": true, "DestinationType": "AnySpawnPoint"}]})",
       "Pattern1: Create Excluding Destination List in Pattern Asset even if you are not excluding anything"},
      {"every type excluded", R"({"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{"ExcludingEntityList":
         ["GolfBall", "PlayerAttack", "Goose", "Crocodile"]}]})",
       "Pattern1: every entity type is excluded"},
      {"an empty area list", R"({"PatternSpawnPointType": "SpawnPointArea", "SpawnPointArea": "Bounds",
         "PatternEntityDataList": [{"EntityType": "GolfBall"}]})",
       "SpawnController: there is no Bounds spawn area"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The quick rate repeats the faulty pattern about six times in the 30 frames below, so a
    // message logged on every run would be counted more than once.
    Load(OnePattern(c.point), R"("_basePatternSpawnRate": 0.1)");
    spawner_->SpawnPattern(1);
    Step(30);  // a new run of the pattern every 0.1 s
    EXPECT_EQ(CountLogged(c.logged), 1);
    EXPECT_EQ(OutCount(ObjectType::GolfBall), 0u);
    // Runs that never finished would pile up, one timer each; at most the latest may still be at
    // work.
    EXPECT_LE(spawner_->RunningTimerCount(), 1) << "every run finishes instead of waiting for ever";
    TearDown();
    SetUp();
  }
}

TEST_F(TimerTest, Timer_AClearingMidPatternStopsItAndTakesItsIndicatorsBack) {
  // The first ball has its indicator at once, spawns at 1 s and loses the indicator at 2 s. The
  // second ball comes at 2 s without one.
  const std::string pattern = OnePattern(R"({"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [
      {"EntityType": "GolfBall", "UseIndicator": true, "IndicatorDelay": 1, "IndicatorDelayAfterSpawn": 1,
       "IndicatorObjectType": "WarningIndicator"},
      {"EntityType": "GolfBall", "EntityDelay": 2}]})");
  {
    SCOPED_TRACE("every family cleared, as a state change does");
    Load(pattern);
    spawner_->SpawnPattern(1);
    // 0.5 s in, the indicator is out and neither ball has come, so the clearing hits the pattern
    // in the middle.
    Step(25);
    ASSERT_EQ(OutCount(ObjectType::WarningIndicator), 1u);
    // This call is what stops the timer: the second scene below leaves it out, and there the timer
    // runs on.
    pool_->ReturnAllDefaultPooledObjects();
    pool_->ReturnAllPooledObjects();
    Step();
    EXPECT_EQ(spawner_->RunningTimerCount(), 0) << "a cleared timer leaves the controller's list";
    // Three more seconds take the clock past both balls, so a timer still at work would show.
    Step(150);
    EXPECT_EQ(OutCount(ObjectType::GolfBall), 0u) << "its work stops where it was";
    EXPECT_EQ(OutCount(ObjectType::WarningIndicator), 0u);
    // The timer is free again and carries out the next pattern from its start.
    spawner_->SpawnPattern(1);
    // 1.2 s reach the first ball at 1 s but not the second at 2 s, so one ball is out and the
    // timer is still running.
    Step(60);
    EXPECT_EQ(OutCount(ObjectType::GolfBall), 1u);
    EXPECT_EQ(spawner_->RunningTimerCount(), 1);
    TearDown();
    SetUp();
  }
  {
    SCOPED_TRACE("objects cleared and the indicator taken by someone else");
    Load(pattern);
    spawner_->SpawnPattern(1);
    Step(25);
    ASSERT_EQ(OutCount(ObjectType::WarningIndicator), 1u);
    runtime::GameObject* other = Out(ObjectType::WarningIndicator)[0];
    pool_->ReturnAllPooledObjects();
    // The same object, out again for another user.
    other->SetParent(nullptr);
    other->SetActive(true);
    // The timer would take its indicator back at 2 s, and the clock now reaches 3.5 s. By then the
    // object belongs to another user and must stay active.
    Step(150);
    EXPECT_TRUE(other->ActiveSelf()) << "the timer returns only the indicator it placed";
    EXPECT_EQ(OutCount(ObjectType::GolfBall), 2u) << "the timer itself ran on";
    EXPECT_EQ(spawner_->RunningTimerCount(), 0);
  }
}

TEST_F(TimerTest, Timer_ResetAndStopReturnTheRunningTimers) {
  // The delay of 5 s outlasts the whole test, which takes 120 frames or 2.4 s. No timer finishes
  // by itself, so a falling count can only come from Reset or StopSpawningPattern.
  Load(OnePattern(R"({"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{"EntityType": "GolfBall",
                      "EntityDelay": 5}]})"),
       R"("_basePatternSpawnRate": 0.5)");
  spawner_->SpawnPattern(1);
  // 0.6 s hold the runs at 0 and 0.5.
  Step(30);
  EXPECT_EQ(spawner_->RunningTimerCount(), 2) << "one pattern every 0.5 s";
  EXPECT_EQ(RunningTimers().size(), 2u);
  spawner_->Reset();
  EXPECT_EQ(spawner_->RunningTimerCount(), 0);
  EXPECT_EQ(RunningTimers().size(), 0u) << "Reset hands the timers back to the pool";
  Step(30);
  EXPECT_EQ(RunningTimers().size(), 1u) << "the manual routine still runs after a Reset";
  spawner_->StopSpawningPattern();
  EXPECT_EQ(RunningTimers().size(), 0u);
  // 1.2 s would be time for further runs if the routine were still alive.
  Step(60);
  EXPECT_EQ(RunningTimers().size(), 0u) << "and stops with StopSpawningPattern";
}

TEST_F(TimerTest, Timer_ManualSpawningOnlyForPatternNumbersOneToFifty) {
  // Pattern2 is left out on purpose, as a number within the range that has no data.
  Load(R"({"PatternDictionary": {
    "Pattern1": {"SpawnPointDataList": [{"SpawnPointType": "SpawnPoint1", "PatternEntityDataList": [{"EntityType": "Goose"}]}]},
    "Pattern3": {"SpawnPointDataList": [{"SpawnPointType": "SpawnPoint2", "PatternEntityDataList": [{"EntityType": "GolfBall"}]}]}}})",
       R"("_basePatternSpawnRate": 0.5)");
  // 0 and 51 lie just outside the two ends of the range. Neither may start the routine, so even
  // after 0.6 s no timer is out.
  spawner_->SpawnPattern(0);
  spawner_->SpawnPattern(51);
  Step(30);
  EXPECT_EQ(RunningTimers().size(), 0u);
  EXPECT_EQ(OutCount(ObjectType::GolfBall) + OutCount(ObjectType::Goose), 0u);
  spawner_->SpawnPattern(3);
  Step(60);  // 1.2 s: at 0, 0.5 and 1.0
  EXPECT_EQ(OutCount(ObjectType::GolfBall), 3u);
  EXPECT_EQ(OutCount(ObjectType::Goose), 0u);
  spawner_->SpawnPattern(2);
  // 0.6 s at a rate of 0.5 s is time for more than one attempt, yet the message comes once.
  Step(30);
  EXPECT_EQ(CountLogged("Pattern2 is not in the Pattern Asset"), 1) << "a missing pattern is skipped, logged once";
}

}  // namespace
}  // namespace game::testing
