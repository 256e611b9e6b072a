// Geese and crocodiles against every damage source: what each hit takes, when an enemy leaves, what it shows,
// and the balls they stop or eat.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/entities/crocodile.h"
#include "game/entities/goose.h"
#include "runtime/fx/particle_system.h"
#include "tests/game/world_scene_fixture.h"

namespace game::testing {
namespace {

using EnemyDamage = WorldScene;

// A new source needs a name in SourceName, a branch in the switch of the damage test and a row for
// each enemy in its table.
enum class Source { Swing, Club, Bag, Bomb, ShotBall };

// The switch has no default, so a compiler can warn about a source that was left out. The final
// return covers values outside the enum.
const char* SourceName(Source source) {
  switch (source) {
    case Source::Swing:
      return "swing";
    case Source::Club:
      return "club";
    case Source::Bag:
      return "golf bag";
    case Source::Bomb:
      return "bomb";
    case Source::ShotBall:
      return "shot ball";
  }
  return "?";
}

TEST_F(EnemyDamage, Enemies_TakeWhatEachSourceDealsAndLeaveAtNoHealth) {
  struct Case {
    Source source;
    PoolController::ObjectType enemy;
    int32_t health;  // afterwards; 0 means it left the field
  };
  using T = PoolController::ObjectType;
  // Goose health 3, crocodile 5: swings, the club and shot balls deal 1, the bomb 2, the bag 3.
  const std::array<Case, 10> cases{{
      {Source::Swing, T::Goose, 2},
      {Source::Club, T::Goose, 2},
      {Source::Bag, T::Goose, 0},
      {Source::Bomb, T::Goose, 1},
      {Source::ShotBall, T::Goose, 2},
      {Source::Swing, T::Crocodile, 4},
      {Source::Club, T::Crocodile, 4},
      {Source::Bag, T::Crocodile, 2},
      {Source::Bomb, T::Crocodile, 3},
      {Source::ShotBall, T::Crocodile, 4},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(SourceName(c.source)) + " on a " + (c.enemy == T::Goose ? "goose" : "crocodile"));
    // Each case starts its own round, so damage, effects and balls from the one before do not
    // carry over.
    StartRound(StillEnemies());
    runtime::GameObject* enemy = Place(c.enemy, {1.1f, 0.05f});
    ASSERT_NE(enemy, nullptr);
    Step();
    // Reads whichever of the two enemy components the object has. It asks again on each call and
    // still works on an enemy that went back to its pool.
    const auto health = [&] {
      if (auto* goose = enemy->GetComponent<Goose>()) return goose->CurrentHealth();
      return enemy->GetComponent<Crocodile>()->CurrentHealth();
    };
    ASSERT_EQ(health(), c.enemy == T::Goose ? 3 : 5);
    const auto effect =
        c.enemy == T::Goose ? PoolController::EffectType::EnemyHit : PoolController::EffectType::EnemyHitLarge;
    // An effect may be over before the wait ends, so it is looked for after every step and
    // remembered. The half added to the frame count guards against a quotient just under a whole
    // number: 0.3 / 0.02 must give 15 steps, not 14.
    bool showed = false;
    const auto watch = [&](double seconds) {
      for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
        Step();
        showed = showed || PlayingEffects(effect) > 0;
      }
    };
    GolfBall* ball = nullptr;
    // Taken before the ball is placed: the shot ball adds one and its removal takes one away, so
    // the count must end where it began.
    const int32_t ballsBefore = SpawnedBalls();
    switch (c.source) {
      case Source::Swing:
        Player().ShootPlayerAttack();
        watch(0.3);
        break;
      case Source::Club:
        // The club stays out until it is stopped. Ten frames beside it cost the enemy one health,
        // so lasting contact must not count as a new hit in each frame.
        Player().StartGolfClubSkill();
        watch(0.2);
        Player().StopGolfClubSkill();
        break;
      case Source::Bag:
        Player().StartGolfBagSkill();
        watch(1.3);
        break;
      case Source::Bomb:
        Player().StartBombSkill();
        watch(1.6);
        break;
      case Source::ShotBall:
        // Starts left of the golfer and flies right towards the enemy at x 1.1. It has to be shot,
        // since a resting ball does not hurt a goose and is eaten by a crocodile.
        ball = PlaceRestingBall({-0.5f, 0.45f});
        ball->Shoot({1, 0});
        watch(0.3);
        break;
    }
    // A survivor keeps its place on the field. One at zero must be inactive and also free in its
    // pool, so that it can be handed out again.
    if (c.health > 0) {
      EXPECT_EQ(health(), c.health);
      EXPECT_TRUE(enemy->ActiveSelf());
    } else {
      EXPECT_FALSE(enemy->ActiveSelf()) << "back in its pool";
      EXPECT_TRUE(PoolController::Instance()->IsFree(c.enemy, enemy));
    }
    EXPECT_TRUE(showed) << "every hit shows its effect";
    if (ball != nullptr) {
      EXPECT_FALSE(ball->Object().ActiveSelf()) << "the ball that hit is taken away";
      EXPECT_EQ(SpawnedBalls(), ballsBefore) << "placed and left: the live count is back where it was";
    }
  }
}

TEST_F(EnemyDamage, Enemies_AHitWithoutHealthLeftChangesNothing) {
  StartRound(StillEnemies());
  auto* goose = PlaceAs<Goose>(PoolController::ObjectType::Goose, {5, 5});
  Step();
  goose->TakeDamage(3);
  ASSERT_FALSE(goose->Object().ActiveSelf());
  // Lets the effect of the killing hit run out, so the count starts from zero and an effect from
  // the next hit would stand out.
  Seconds(1);
  ASSERT_EQ(PlayingEffects(PoolController::EffectType::EnemyHit), 0);
  // Goes straight to the pooled goose. If the hit still counted, health would drop to -1.
  goose->TakeDamage(1);
  EXPECT_EQ(goose->CurrentHealth(), 0);
  EXPECT_EQ(PlayingEffects(PoolController::EffectType::EnemyHit), 0) << "no effect for a hit on a dead goose";
}

TEST_F(EnemyDamage, Enemies_AGooseIgnoresRestingBallsAndACrocodileEatsThem) {
  // The enemies stand eight units apart, each with a ball of its own, so neither can affect the
  // other's result.
  StartRound(StillEnemies());
  auto* goose = PlaceAs<Goose>(PoolController::ObjectType::Goose, {-4, 0});
  auto* crocodile = PlaceAs<Crocodile>(PoolController::ObjectType::Crocodile, {4, 0});
  Step();
  // Counted before either ball is placed: two are added and one is eaten, which leaves one more
  // than before.
  const int32_t before = SpawnedBalls();
  GolfBall* byGoose = PlaceRestingBall({-4, 0.45f});
  GolfBall* byCrocodile = PlaceRestingBall({4, 0.4f});
  Step(3);
  EXPECT_TRUE(byGoose->Object().ActiveSelf()) << "a resting ball is no threat to a goose";
  EXPECT_EQ(goose->CurrentHealth(), 3);
  EXPECT_FALSE(byCrocodile->Object().ActiveSelf()) << "eaten";
  EXPECT_EQ(crocodile->CurrentHealth(), 5) << "eating costs the crocodile nothing";
  EXPECT_EQ(PlayingEffects(PoolController::EffectType::GolfBallDestroy), 1);
  EXPECT_EQ(SpawnedBalls(), before + 1) << "only the eaten ball left the count";
}

TEST_F(EnemyDamage, Enemies_ShowNoHealthBarWhenPlacedOutsideARound) {
  StartRound(StillEnemies());
  // The pause screen takes the game out of play, and the frames after it let that change finish
  // before the goose is placed.
  UIController::Instance()->DisplayUIPause();
  Step(20);
  ASSERT_FALSE(WorldController::Instance()->GamePlaying());
  runtime::GameObject* goose = Place(PoolController::ObjectType::Goose, {3, 3});
  Step();
  runtime::GameObject* bar = goose->FindChild("Bars/HealthBar");
  // The bar must exist, so that "not active" means hidden and not missing.
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
