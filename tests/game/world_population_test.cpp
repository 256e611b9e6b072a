// The world's population over scripted rounds: the four timers and their caps, the starting and tutorial spawns,
// and the spawner's live ball count after every way a ball leaves play.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/entities/crocodile.h"
#include "game/entities/egg.h"
#include "game/entities/goose.h"
#include "game/player/item.h"
#include "tests/game/world_scene_fixture.h"

namespace game::testing {
namespace {

using Population = WorldScene;
using T = PoolController::ObjectType;

// Each pair holds scene text to look for and the text that takes its place. The first part reaches
// over the entry's trailing comma, which would otherwise be left behind in the JSON list.
const std::pair<std::string, std::string> kNoStartingEnemies{
    R"({"target": "WorldController", "type": "WorldController", "operation": "SpawnStartingEnemies"},)", ""};
const std::pair<std::string, std::string> kNoStartingBalls{
    R"({"target": "WorldController", "type": "WorldController", "operation": "SpawnStartingGolfBalls"},)", ""};

// A snapshot in pool order: it does not follow later spawns or returns, so call it again after
// either. The pointers are the pool's own reused objects, and one under an inactive parent is left
// out.
std::vector<runtime::GameObject*> ActiveOf(T type) {
  std::vector<runtime::GameObject*> active;
  for (runtime::GameObject* object : PoolController::Instance()->PooledObjects(type)) {
    if (object->ActiveInHierarchy()) active.push_back(object);
  }
  return active;
}

// With both starting spawns taken out, what stands on the field comes from the timers alone.
TEST_F(Population, World_TheFirstPlayingFrameTriesEveryKindOnce) {
  StartRound({kNoStartingEnemies, kNoStartingBalls}, true);
  WorldController* world = WorldController::Instance();
  EXPECT_EQ(world->CurrentGooseCount(), 1);
  EXPECT_EQ(world->CurrentCrocodileCount(), 1);
  EXPECT_EQ(world->CurrentItemCount(), 1);
  EXPECT_EQ(world->CurrentBushCount(), 1);
  // The world's counters and the pool's active objects are separate records, so both are checked;
  // a spawn that forgot its counter would pass only one of them.
  EXPECT_EQ(ActiveInPool(T::Goose), 1);
  EXPECT_EQ(ActiveInPool(T::Crocodile), 1);
  // The kind of item is drawn, so only the sum over the three kinds is certain.
  EXPECT_EQ(ActiveInPool(T::GolfClubItem) + ActiveInPool(T::GolfBagItem) + ActiveInPool(T::BombItem), 1);
  EXPECT_EQ(ActiveInPool(T::Bush), 1);
  // The next tries come at the rates: geese every 3 s, bushes and crocodiles every 6 s, items later.
  Seconds(5.5);
  // Three geese fit tries at 0, 3 and 6 s of play. The 5.5 s wait reaches the last one only
  // because the round is already under way when the wait begins.
  EXPECT_EQ(world->CurrentGooseCount(), 3);
  EXPECT_EQ(world->CurrentBushCount(), 2);
  EXPECT_EQ(world->CurrentCrocodileCount(), 2);
  // The item cap of 1 is already used up, so no second item may show whatever the timer does.
  EXPECT_EQ(world->CurrentItemCount(), 1);
}

TEST_F(Population, World_ATimerNeverPlacesMoreThanItsCapAndRefillsAfterADeath) {
  StartRound({kNoStartingEnemies,
              kNoStartingBalls,
              {"\"_maxGooseCount\": 10", "\"_maxGooseCount\": 3"},
              {"\"_gooseSpawnRate\": 3", "\"_gooseSpawnRate\": 0.1"}},
             true);
  WorldController* world = WorldController::Instance();
  // At one try each 0.1 s, a second has room for about ten geese, so stopping at 3 is the cap's
  // doing and not a lack of tries.
  Seconds(1);
  EXPECT_EQ(world->CurrentGooseCount(), 3);
  EXPECT_EQ(ActiveInPool(T::Goose), 3);
  // A goose starts with 3 health, so this one blow kills it. No frame runs before the next checks:
  // the death itself must lower the count and free the object.
  ActiveOf(T::Goose).front()->GetComponent<Goose>()->TakeDamage(3);
  EXPECT_EQ(world->CurrentGooseCount(), 2);
  EXPECT_EQ(ActiveInPool(T::Goose), 2);
  // Two spawn intervals, enough for the timer to use the freed place.
  Seconds(0.2);
  EXPECT_EQ(world->CurrentGooseCount(), 3);
  EXPECT_EQ(ActiveInPool(T::Goose), 3);
}

// The shrunken field is 16 by 12, so its corners lie 10 from the middle, while timed bushes keep
// more than 12 from the golfer. The shipped field's corners are about 15.3 out.
TEST_F(Population, World_AFieldTooSmallAroundTheGolferGetsNoTimedEnemiesOrBushes) {
  StartRound({kNoStartingEnemies,
              kNoStartingBalls,
              {"\"_worldWidth\": [-12, 12]", "\"_worldWidth\": [-8, 8]"},
              {"\"_worldHeight\": [-9.5, 9.5]", "\"_worldHeight\": [-6, 6]"}},
             true);
  // Long enough for goose tries at 0, 3, 6, 9 and 12 s and for bush and crocodile tries at 0, 6
  // and 12 s, so the zeros below mean refused tries, not missing ones.
  Seconds(13);
  WorldController* world = WorldController::Instance();
  EXPECT_EQ(ActiveInPool(T::Goose) + ActiveInPool(T::Crocodile) + ActiveInPool(T::Bush), 0);
  // A refused try must not be counted either, or the cap would fill up with enemies that were
  // never placed.
  EXPECT_EQ(world->CurrentGooseCount() + world->CurrentCrocodileCount() + world->CurrentBushCount(), 0);
  EXPECT_EQ(world->CurrentItemCount(), 1) << "items need no distance from the golfer";
}

TEST_F(Population, World_TimedBushesKeepClearOfOtherBushesAndFarFromTheGolfer) {
  StartRound({kNoStartingEnemies,
              kNoStartingBalls,
              {"\"_bushSpawnRate\": 6", "\"_bushSpawnRate\": 0.05"},
              {"\"_maxBushCount\": 5", "\"_maxBushCount\": 8"}},
             true);
  // About 20 tries for 8 places, which leaves some to spare.
  Seconds(1);
  const std::vector<runtime::GameObject*> bushes = ActiveOf(T::Bush);
  ASSERT_EQ(bushes.size(), 8u);
  const runtime::Vec2 golfer = Position().XY();
  for (size_t i = 0; i < bushes.size(); ++i) {
    const runtime::Vec2 at = bushes[i]->GetTransform().Position().XY();
    EXPECT_GT((at - golfer).Length(), 12);
    // Pairs run backwards only: bush i is taken as the newer one, whose point was checked against
    // the colliders of those before it. This relies on the pool listing bushes in the order they
    // were placed.
    for (size_t j = 0; j < i; ++j) {
      // Each bush's collider sits 0.45 above its foot with a radius of 0.55; a new point keeps 0.5 from i
      const runtime::Vec2 other = bushes[j]->GetTransform().Position().XY() + runtime::Vec2{0, 0.45f};
      // The collider's radius of 0.55 and the gap of 0.5 make 1.05; the small allowance is for
      // float rounding.
      EXPECT_GT((at - other).Length(), 1.05f - 1e-4f);
    }
  }
}

TEST_F(Population, World_StartingSpawnsPlaceBallsNearTheMiddleAndEnemiesWithinTheCaps) {
  StartRound({{"\"_maxGooseCount\": 10", "\"_maxGooseCount\": 2"}, kNoStartingBalls}, true);
  // The running event placed four goose tries (two fit) and one crocodile; the first frame tried once more each.
  WorldController* world = WorldController::Instance();
  // Five tries in all meet a cap of 2. The crocodiles stay below their cap of 3, so both of their
  // tries succeed.
  EXPECT_EQ(ActiveInPool(T::Goose), 2);
  EXPECT_EQ(world->CurrentGooseCount(), 2);
  EXPECT_EQ(ActiveInPool(T::Crocodile), 2);
  // Taken before any starting ball is spawned by hand, to compare with after the last return.
  const int32_t counted = SpawnedBalls();
  // Number and places vary from call to call, so one call would say little about the limits.
  for (int round = 0; round < 5; ++round) {
    // Clears the last pass's balls first; otherwise they would add to this pass's number and break
    // the upper limit.
    PoolController::Instance()->ReturnAllPooledObjects(T::GolfBall);
    world->SpawnStartingGolfBalls();
    const std::vector<runtime::GameObject*> balls = ActiveOf(T::GolfBall);
    EXPECT_GE(balls.size(), 5u);
    EXPECT_LE(balls.size(), 9u);
    for (runtime::GameObject* ball : balls) {
      // Measured from the field's origin, not from the golfer.
      EXPECT_LE(ball->GetTransform().Position().XY().Length(), 12.0f);
      EXPECT_EQ(ball->Parent(), world->ItemContainer());
    }
  }
  PoolController::Instance()->ReturnAllPooledObjects(T::GolfBall);
  EXPECT_EQ(SpawnedBalls(), counted) << "the first balls are not the spawner's, coming or going";
}

TEST_F(Population, World_TutorialItemsWithTheJoystickReleasedLieAnywhereAndCountNothing) {
  StartRound();
  WorldController* world = WorldController::Instance();
  world->SpawnItemsForTutorial();
  ASSERT_EQ(ActiveInPool(T::GolfClubItem), 1);
  ASSERT_EQ(ActiveInPool(T::GolfBagItem), 1);
  ASSERT_EQ(ActiveInPool(T::BombItem), 1);
  EXPECT_EQ(world->CurrentItemCount(), 0);
  // Picked up, a tutorial item leaves the count at 0.
  ActiveOf(T::GolfBagItem).front()->GetComponent<Item>()->PickUp();
  EXPECT_EQ(world->CurrentItemCount(), 0);
  // The golf bag has already been picked up, so this must cope with a set of items that is no
  // longer complete.
  world->RemoveItemsForTutorial();
  EXPECT_EQ(ActiveInPool(T::GolfClubItem) + ActiveInPool(T::GolfBagItem) + ActiveInPool(T::BombItem), 0);
  world->SpawnBushForTutorial();
  const std::vector<runtime::GameObject*> bushes = ActiveOf(T::Bush);
  EXPECT_EQ(bushes.size(), 4u);
  for (runtime::GameObject* bush : bushes) {
    EXPECT_NEAR((bush->GetTransform().Position().XY() - Position().XY()).Length(), 5.5f, 1e-3f);
  }
  // Tutorial bushes stay out of the count as well, so they take no places from the timed ones.
  EXPECT_EQ(world->CurrentBushCount(), 0);

  // The first page's ball lies a short walk from the golfer, on the way to the nearest flag, and is not the
  // spawner's.
  PoolController::Instance()->ReturnAllPooledObjects(T::GolfBall);
  const int32_t counted = SpawnedBalls();
  world->SpawnGolfBallForTutorial();
  const std::vector<runtime::GameObject*> balls = ActiveOf(T::GolfBall);
  ASSERT_EQ(balls.size(), 1u);
  const runtime::Vec2 golfer = Position().XY();
  const runtime::Vec2 ball = balls.front()->GetTransform().Position().XY();
  // Starts from the first flag and lets the other two replace it only when strictly closer, so the
  // check holds wherever the golfer stands.
  runtime::Vec2 nearest = Find("Flag 1")->GetTransform().Position().XY();
  for (const char* flag : {"Flag 2", "Flag 3"}) {
    const runtime::Vec2 at = Find(flag)->GetTransform().Position().XY();
    if ((at - golfer).Length() < (nearest - golfer).Length()) nearest = at;
  }
  EXPECT_NEAR((ball - golfer).Length(), 1.6f, 1e-3f);
  // With the ball 1.6 from the golfer, its way to the flag can be shorter by the full 1.6 only if
  // it lies on the straight line between them. For a flag 10 away that leaves 8.4; any step
  // sideways leaves more.
  EXPECT_NEAR((nearest - ball).Length(), (nearest - golfer).Length() - 1.6f, 1e-3f) << "on the line to the flag";
  PoolController::Instance()->ReturnAllPooledObjects(T::GolfBall);
  EXPECT_EQ(SpawnedBalls(), counted);
}

// Two rows ahead of the shipped ones: plain below 10 points, then twice the caps at half the intervals; the time
// table is held at its first row, so only the score moves the difficulty.
const std::pair<std::string, std::string> kDoublingRow{
    R"("_scoreDifficultyDataList": [)",
    R"("_scoreDifficultyDataList": [{"ScoreRange": [0, 10], "PatternList": ["Pattern1"]},
      {"ScoreRange": [10, 1000000], "PatternList": ["Pattern1"], "TimedSpawnCapMultiplier": 2,
       "TimedSpawnRateMultiplier": 0.5, "RestoreHealthFactor": 0.5},)"};
// Goes in front of the shipped rows, with a range wide enough to hold for the whole test.
const std::pair<std::string, std::string> kNoTimeRows{R"("_timeDifficultyDataList": [)",
                                                      R"("_timeDifficultyDataList": [{"TimeRange": [0, 1000000]},)"};

TEST_F(Population, World_TheDifficultyRowScalesTheTimersCapsAndIntervals) {
  StartRound({kNoStartingEnemies, kNoStartingBalls, kDoublingRow, kNoTimeRows}, true);
  WorldController* world = WorldController::Instance();
  struct Caps {
    int32_t goose, crocodile, item, bush;
  };
  // Reads the world anew at each call, so the same checks can be made before and after the score
  // changes.
  const auto caps = [&] { return Caps{world->GooseCap(), world->CrocodileCap(), world->ItemCap(), world->BushCap()}; };
  EXPECT_EQ(caps().goose, 10);
  EXPECT_EQ(caps().crocodile, 3);
  EXPECT_EQ(caps().item, 1);
  EXPECT_EQ(caps().bush, 5);
  SaveGameController::Instance()->SaveGameData().Score = 10;
  // A score of 10 ends the first range and begins the second. Row 1 here shows that a range
  // includes its lower end and leaves out its upper.
  EXPECT_EQ(SpawnController::Instance()->CurrentDifficultyRow(), 1);
  EXPECT_EQ(caps().goose, 20);
  EXPECT_EQ(caps().crocodile, 6);
  EXPECT_EQ(caps().item, 2);
  EXPECT_EQ(caps().bush, 10);
  // The first goose came on the first frame and the next is due at 3 s; from then on they come every 1.5 s.
  Seconds(6.2);
  // Tries at 0, 3, 4.5 and 6 s make four. The fifth is due at 7.5 s, so a longer wait here would
  // change the number.
  EXPECT_EQ(world->CurrentGooseCount(), 4);
  // Two items at once now, where the designer's cap holds one.
  Seconds(9);
  // The first item's 15 s interval was already running when the score changed, and the two waits
  // add up to 15.2 s.
  EXPECT_EQ(world->CurrentItemCount(), 2);
}

TEST_F(Population, World_EveryItemComesFromTheTimedDraw) {
  StartRound({kNoStartingEnemies,
              kNoStartingBalls,
              {"\"_maxItemCount\": 1", "\"_maxItemCount\": 30"},
              {"\"_itemSpawnRate\": 15", "\"_itemSpawnRate\": 0"}},
             true);
  const std::vector<T>& kinds = WorldController::Instance()->ItemArray();
  EXPECT_EQ(kinds, (std::vector<T>{T::GolfClubItem, T::GolfBagItem, T::BombItem}));
  // Each try draws one kind, so it takes many draws to see all three; with no interval between
  // tries and a cap of 30, these frames give them.
  Step(30);
  for (const T kind : kinds) {
    SCOPED_TRACE(runtime::EnumName(kind));
    EXPECT_GT(ActiveInPool(kind), 0);
  }
}

TEST_F(Population, World_FlagMarkersAndHiddenObjectsFollowTheirOperations) {
  StartRound({{R"("_hideObjectArray": ["Flag 1", "Flag 2", "Flag 3"])", R"("_hideObjectArray": ["Flag 3", null])"}});
  WorldController* world = WorldController::Instance();
  // The hide list now names one flag, yet all three still count: the two lists are independent.
  EXPECT_EQ(world->FlagCount(), 3);
  EXPECT_TRUE(Find("Flag 1/Indicator")->ActiveSelf()) << "shown for the round";
  world->ShowFlagIndicator(false);
  for (const char* path : {"Flag 1/Indicator", "Flag 2/Indicator", "Flag 3/Indicator"}) {
    EXPECT_FALSE(Find(path)->ActiveSelf()) << path;
  }
  world->HideObjects(true);
  EXPECT_FALSE(Find("Flag 3")->ActiveSelf());
  world->HideObjects(false);
  EXPECT_TRUE(Find("Flag 3")->ActiveSelf());
  int warnings = 0;
  for (const auto& line : lines_) warnings += line.find("_hideObjectArray names no object") != std::string::npos;
  // HideObjects ran twice over the same list, so one warning shows it is not repeated with each
  // call.
  EXPECT_EQ(warnings, 1) << "the empty entry is skipped and told once";
}

// Every way a ball leaves play lowers the spawner's count once, and never below 0.
TEST_F(Population, World_EveryWayABallLeavesLowersTheLiveCountOnce) {
  // A case that gives only a name and a way out gets a ball lying still at (5, -6).
  struct Case {
    const char* name;
    std::function<void(GolfBall&)> leave;
    runtime::Vec2 at{5, -6};
    bool rolling = false;  // placed as the spawner places it, rolling in, instead of lying still
  };
  const std::vector<Case> cases{
      {"its live time ends",
       [this](GolfBall& ball) {
         ball.Shoot({0, -1});
         Seconds(2.2);
       }},
      {"it comes to rest off the field", [this](GolfBall&) { Seconds(1.7); }, {40, 0}, true},
      {"a goose stops it",
       [this](GolfBall& ball) {
         Place(T::Goose, {3, -5});
         Step();
         ball.Transform().SetPosition({1, -4.55f, 0});
         ball.Shoot({1, 0});
         Seconds(0.3);
       }},
      {"a crocodile eats it",
       [this](GolfBall& ball) {
         Place(T::Crocodile, {-3, -5});
         Step();
         ball.Transform().SetPosition({-3, -4.6f, 0});
         Step(2);
       }},
      {"a flag sinks it",
       [this](GolfBall& ball) {
         const runtime::Vec2 hole = Find("Flag 3/Hole")->GetTransform().Position().XY();
         ball.Transform().SetPosition({hole.x - 2, hole.y, 0});
         ball.Shoot({1, 0});
         Seconds(0.5);
       }},
      {"an egg blows it away",
       [this](GolfBall& ball) {
         Egg* egg = PlaceAs<Egg>(T::Egg, ball.Transform().Position().XY());
         Step();
         egg->Explode();
       }},
      {"the round is cleared",
       [this](GolfBall&) {
         WorldController::Instance()->ClearGame();
         Step(2);
       }},
  };
  // Each case gets a fresh round, so nothing left by one way out can reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound(StillEnemies());
    ASSERT_EQ(SpawnedBalls(), 0) << "a round starts from 0";
    // PlaceRestingBall stops the ball's routines and its motion, so a case about coming to rest
    // needs the counted ball left running.
    GolfBall* ball = c.rolling ? PlaceCountedBall(c.at) : PlaceRestingBall(c.at);
    // The second ball makes a double decrement visible: with one ball the count would stop at 0
    // either way, while from 2 it would fall to 0 instead of 1.
    GolfBall* other = PlaceRestingBall({-8, 6});
    ASSERT_EQ(SpawnedBalls(), 2);
    c.leave(*ball);
    EXPECT_FALSE(ball->Object().ActiveSelf());
    // Clearing the round takes the second ball too, so the expected count follows what is still on
    // the field.
    const int32_t expected = other->Object().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(SpawnedBalls(), expected);
    // Gone already: a second way out changes nothing.
    ball->ReturnToPool();
    EXPECT_EQ(SpawnedBalls(), expected);
  }
}

TEST_F(Population, World_ABallTakenByTwoGeeseAtOnceLeavesOnceAndHurtsOne) {
  StartRound(StillEnemies());
  // Both geese share one spot and walk at speed 0, so the ball meets them together.
  Goose* first = PlaceAs<Goose>(T::Goose, {3, -5});
  Goose* second = PlaceAs<Goose>(T::Goose, {3, -5});
  Step();
  GolfBall* ball = PlaceRestingBall({1, -4.55f});
  ASSERT_EQ(SpawnedBalls(), 1);
  ball->Shoot({1, 0});
  Seconds(0.3);
  EXPECT_FALSE(ball->Object().ActiveSelf());
  EXPECT_EQ(SpawnedBalls(), 0);
  // Two geese of 3 health less one hit make 5; a ball that hurt both would leave 4.
  EXPECT_EQ(first->CurrentHealth() + second->CurrentHealth(), 5) << "one goose took the ball";
}

}  // namespace
}  // namespace game::testing
