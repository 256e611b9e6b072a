// Eggs, flags, bushes and coins in the real scene: what an explosion reaches, a hole that always ends, the coins
// a bush drops and what a coin pays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/entities/bush.h"
#include "game/entities/coin.h"
#include "game/entities/egg.h"
#include "game/entities/flag.h"
#include "game/util/random_extension.h"
#include "runtime/physics/circle_collider_2d.h"
#include "tests/game/world_scene_fixture.h"

namespace game::testing {
namespace {

using Props = WorldScene;

// Draws from a list, then the last one for ever; integer draws take the low end.
class ScriptedDraws : public RandomSource {
 public:
  // The list must hold at least one value, because Value falls back to its last element.
  explicit ScriptedDraws(std::vector<float> values) : values_(std::move(values)) {}
  // With {0.1, 0.9} the draws are 0.1, 0.9, 0.9 and so on, so code that draws more often than
  // expected still gets a defined value.
  float Value() override { return next_ < values_.size() ? values_[next_++] : values_.back(); }
  int32_t Range(int32_t min, int32_t /*max*/) override { return min; }

 private:
  std::vector<float> values_;
  size_t next_ = 0;
};

TEST_F(Props, Egg_HurtsTheGolferOnceAndTakesAwayOnlyTheBallsInRange) {
  struct Case {
    const char* name;
    runtime::Vec2 egg;
    int balls;  // placed around the egg, inside its range
    bool golferInRange;
    // Full health is 10 and one explosion costs 2, so 8 means hurt once; a hit for each collider
    // would leave 6.
    float health;  // the golfer's afterwards
  };
  const std::array<Case, 3> cases{{
      {"golfer and three balls", {0.5f, 0.5f}, 3, true, 8},
      {"three balls only", {6, 4}, 3, false, 10},
      {"nothing in range", {-6, -4}, 0, false, 10},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound();
    // A second collider on the golfer's layer: the explosion still hurts it once.
    runtime::Engine& engine = host_->GetEngine();
    // A child of the golfer, so the second collider moves with it and lies in the same explosion.
    runtime::GameObject* extra = engine.CreateObject("Extra", &Player().Object());
    extra->SetLayer(engine.LayerIndex("Player"));
    extra->AddComponent<runtime::CircleCollider2D>()->SetIsTrigger(true);
    // Something else on the ball layer that is not a ball stays where it is.
    DamageTaker* stranger = SpawnDamageTaker(c.egg + runtime::Vec2{1.0f, -0.6f});
    stranger->Object().SetLayer(engine.LayerIndex("Ball"));
    std::vector<GolfBall*> inRange;
    // Three balls land at x offsets -0.4, 0 and 0.4, all 0.3 above the egg, so the farthest is 0.5
    // away. The ball placed next, 3 below, has to survive.
    for (int i = 0; i < c.balls; ++i) inRange.push_back(PlaceRestingBall(c.egg + runtime::Vec2{0.4f * i - 0.4f, 0.3f}));
    GolfBall* outside = PlaceRestingBall(c.egg + runtime::Vec2{0, -3});
    // Taken once every ball is placed and before the explosion, so the difference afterwards is
    // the explosion's alone.
    const int32_t counted = SpawnedBalls();
    Egg* egg = PlaceAs<Egg>(PoolController::ObjectType::Egg, c.egg);
    ASSERT_NE(egg, nullptr);
    Step(2);
    egg->Explode();
    EXPECT_FALSE(egg->Object().ActiveSelf()) << "the egg is used up";
    EXPECT_FLOAT_EQ(Player().CurrentHealth(), c.health);
    // Balls taken away are switched off and kept by their pool, which is why these pointers can
    // still be read.
    for (GolfBall* ball : inRange) EXPECT_FALSE(ball->Object().ActiveSelf());
    EXPECT_TRUE(outside->Object().ActiveSelf());
    EXPECT_TRUE(stranger->Object().ActiveSelf());
    EXPECT_EQ(stranger->taken, 0);
    EXPECT_EQ(SpawnedBalls(), counted - c.balls) << "each ball taken away leaves the count once";
    egg->Explode();
    EXPECT_FLOAT_EQ(Player().CurrentHealth(), c.health) << "an egg that went off does nothing again";
  }
}

TEST_F(Props, Egg_ItsFuseSetsItOffThreeSecondsAfterItIsLaid) {
  StartRound();
  Egg* egg = PlaceAs<Egg>(PoolController::ObjectType::Egg, {0.3f, 0.3f});
  // Checked at 2.9 s and again at 3.1 s, which brackets the three seconds without depending on the
  // exact frame.
  Seconds(2.9);
  EXPECT_TRUE(egg->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(Player().CurrentHealth(), 10);
  Seconds(0.2);
  EXPECT_FALSE(egg->Object().ActiveSelf());
  EXPECT_LT(Player().CurrentHealth(), 8.1f);
}

// A shot ball drawn into the hole sinks at every frame rate, once, and scores one point and two fever.
TEST_F(Props, Flag_AShotBallAlwaysSinksAndScoresOnceAtAnyFrameTime) {
  // The longest frame is six times the shortest, so the ball moves much farther between two looks
  // at the hole.
  const std::array<double, 3> frameTimes{1.0 / 60, 1.0 / 30, 0.1};
  for (const double frameTime : frameTimes) {
    SCOPED_TRACE("frame time " + std::to_string(frameTime));
    // Set before the round starts, so that the whole round runs at this frame time.
    frameTime_ = frameTime;
    StartRound();
    Flag* flag = Find("Flag 1")->GetComponent<Flag>();
    const runtime::Vec2 hole = Find("Flag 1/Hole")->GetTransform().Position().XY();
    GolfBall* ball = PlaceRestingBall(hole + runtime::Vec2{2.5f, -1.2f});
    const int32_t counted = SpawnedBalls();
    ball->Shoot(hole - ball->Transform().Position().XY());
    // One second of game time whatever the frame time, about 60 frames at the shortest and 10 at
    // the longest.
    Seconds(1);
    EXPECT_FALSE(ball->Object().ActiveSelf()) << "sunk and back in its pool";
    EXPECT_EQ(flag->SunkBalls(), 1);
    EXPECT_EQ(Score(), 1);
    EXPECT_FLOAT_EQ(Player().FeverModeTimer() > 0 ? 2.0f : 0.0f, 2.0f) << "a fever point for the ball";
    EXPECT_EQ(SpawnedBalls(), counted - 1);
  }
}

TEST_F(Props, Flag_ADrawWhoseBallWasTakenAgainEndsWithoutAScore) {
  StartRound();
  Flag* flag = Find("Flag 2")->GetComponent<Flag>();
  const runtime::Vec2 hole = Find("Flag 2/Hole")->GetTransform().Position().XY();
  // Passing the hole at 0.7: it meets the trigger near its edge and is still on its way in afterwards.
  GolfBall* ball = PlaceRestingBall(hole + runtime::Vec2{-3, 0.7f});
  ball->Shoot({1, 0});
  // Stops in the very frame the draw begins, with 30 frames as the limit, so the ball can be taken
  // away while it is still under way.
  for (int i = 0; i < 30 && !ball->IsDrawnIn(); ++i) Step();
  ASSERT_TRUE(ball->IsDrawnIn());
  // Had the ball sunk already, there would be no draw left to interrupt and the checks below would
  // prove nothing.
  ASSERT_EQ(flag->SunkBalls(), 0);
  // Taken by something else and placed anew in the same frame: a new life the hole has no claim on.
  ball->ReturnToPool();
  // The very same object comes back into play, so comparing pointers cannot tell the hole that
  // this is a new life.
  runtime::GameObject* again = &ball->Object();
  PlaceAgain(*again, {-8, -6});
  // As long as the test above gives a shot ball to sink, so a draw that was still running would
  // have scored by now.
  Seconds(1);
  EXPECT_EQ(flag->SunkBalls(), 0);
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(again->ActiveSelf());
}

TEST_F(Props, Flag_RestingBallsAreNotDrawnIn) {
  StartRound();
  const runtime::Vec2 hole = Find("Flag 3/Hole")->GetTransform().Position().XY();
  // Only 0.2 from the hole's centre, nearer than the 0.7 at which a passing shot is caught, so it
  // is the missing shot and not the distance that keeps this ball out.
  GolfBall* ball = PlaceRestingBall(hole + runtime::Vec2{0.2f, 0});
  Seconds(0.5);
  EXPECT_TRUE(ball->Object().ActiveSelf());
  EXPECT_FALSE(ball->IsDrawnIn());
  EXPECT_EQ(Score(), 0);
}

TEST_F(Props, Bush_EverySwingAndSkillBreaksIt) {
  struct Case {
    const char* name;
    void (PlayerController::*start)();
    // How long the attack gets to break the bush, counted from its start; the skills that take
    // longer to land get more.
    double seconds;
  };
  const std::array<Case, 4> cases{{
      {"swing", &PlayerController::ShootPlayerAttack, 0.3},
      {"club", &PlayerController::StartGolfClubSkill, 0.2},
      {"golf bag", &PlayerController::StartGolfBagSkill, 1.3},
      {"bomb", &PlayerController::StartBombSkill, 1.6},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRound();
    Bush* bush = PlaceAs<Bush>(PoolController::ObjectType::Bush, {1.1f, 0.05f});
    Step();
    (Player().*c.start)();
    bool effect = false;
    // Seconds turned into frames of 20 ms: the bomb's 1.6 s are about 80 steps.
    for (int i = 0; i < static_cast<int>(c.seconds / 0.02); ++i) {
      Step();
      // Remembered over all the frames, since the effect may have finished playing by the time the
      // loop ends.
      effect = effect || PlayingEffects(PoolController::EffectType::BushDestroy) > 0;
    }
    EXPECT_FALSE(bush->Object().ActiveSelf());
    EXPECT_TRUE(effect);
  }
}

TEST_F(Props, Bush_DropsACoinUnlessTheDrawSaysNoAndOnlyOnceWhenBrokenTwice) {
  struct Case {
    float draw;
    int coins;
  };
  // No coin at or below 0.35; above it the shipped bush's two.
  const std::array<Case, 4> cases{{{0.1f, 0}, {0.35f, 0}, {0.36f, 2}, {0.9f, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("draw " + std::to_string(c.draw));
    StartRound();
    Bush* bush = PlaceAs<Bush>(PoolController::ObjectType::Bush, {4, 4});
    Step();
    {
      // The block keeps the scripted draws to the two breaks, so the next case's round is set up
      // with ordinary ones. The list is declared before the override that refers to it and so
      // outlives it.
      ScriptedDraws draws({c.draw});
      Random::Override scripted(draws);
      bush->Destroy();
      // The same draw would be handed out again, so a second drop would show as four coins instead
      // of two.
      bush->Destroy();
    }
    EXPECT_EQ(ActiveInPool(PoolController::ObjectType::Coin), c.coins);
    EXPECT_FALSE(bush->Object().ActiveSelf());
  }
}

TEST_F(Props, Bush_DropsCoinsInAboutTwoOfThreeBreaksDuringPlay) {
  StartRound();
  int drops = 0;
  constexpr int kBushes = 300;
  for (int i = 0; i < kBushes; ++i) {
    Bush* bush = PlaceAs<Bush>(PoolController::ObjectType::Bush, {4, 4});
    bush->Destroy();
    const int coins = ActiveInPool(PoolController::ObjectType::Coin);
    EXPECT_TRUE(coins == 0 || coins == 2) << coins;
    drops += coins > 0 ? 1 : 0;
    // Clears the field after each bush, so the next count holds that bush's coins alone.
    PoolController::Instance()->ReturnAllPooledObjects(PoolController::ObjectType::Coin);
  }
  // Draws above 0.35 drop coins, so about 195 of 300 bushes should. The limits of 165 and 225
  // leave room for chance, as these draws are not scripted.
  EXPECT_GT(drops, kBushes * 55 / 100);
  EXPECT_LT(drops, kBushes * 75 / 100);
}

TEST_F(Props, Coin_PopsFromRestWhateverItCarriedBefore) {
  StartRound();
  Coin* coin = PlaceAs<Coin>(PoolController::ObjectType::Coin, {5, 5});
  Step();
  coin->Object().GetComponent<runtime::Rigidbody2D>()->SetVelocity({9, 9});
  PoolController::Instance()->ReturnPooledObject(PoolController::ObjectType::Coin, &coin->Object());
  // Scripted only now, so the first placing above drew freely and the one below takes the low end
  // of its range.
  ScriptedDraws draws({0.5f});
  Random::Override scripted(draws);
  // The lowest angle, 60 degrees: (cos, 2 sin) normalised, times an impulse of 4 on a body of mass 1.
  PlaceAgain(coin->Object(), {5, 5});
  Step();
  const runtime::Vec2 velocity = coin->Object().GetComponent<runtime::Rigidbody2D>()->Velocity();
  const float length = std::sqrt(0.25f + 3.0f);
  // The length is the root of 3.25, about 1.80, so x comes to about 1.11 and y to about 3.84.
  // Speed left over from the 9 set above would be far outside the tolerance.
  EXPECT_NEAR(velocity.x, 4 * 0.5f / length, 0.05f);
  EXPECT_NEAR(velocity.y, 4 * std::sqrt(3.0f) / length, 0.3f) << "pulled down a little by one step of gravity";
  Seconds(0.9);
  // By now the pop is over, and the velocity has to be exactly zero, not merely small.
  EXPECT_FALSE(coin->IsPopping());
  EXPECT_FLOAT_EQ(coin->Object().GetComponent<runtime::Rigidbody2D>()->Velocity().Length(), 0) << "lies still";
}

TEST_F(Props, Coin_ABurstOfTenPaysTenAndCostsOneSave) {
  StartRound();
  SaveGameController* save = SaveGameController::Instance();
  Step();
  // A save still waiting from the start of the round would be written during the burst and spoil
  // the count.
  ASSERT_FALSE(save->SavePending());
  const int32_t writes = save->WriteCount();
  const int32_t before = Coins();
  std::vector<Coin*> coins;
  // All ten lie within the golfer's reach at once, so they are picked up within the two steps that
  // follow.
  for (int i = 0; i < 10; ++i) coins.push_back(PlaceAs<Coin>(PoolController::ObjectType::Coin, {0, 0.4f}));
  Step(2);
  for (Coin* coin : coins) EXPECT_FALSE(coin->Object().ActiveSelf());
  EXPECT_EQ(Coins(), before + 10);
  // Ten pickups share one write; a save for each coin would add ten.
  EXPECT_EQ(save->WriteCount(), writes + 1);
  const std::string file = [&] {
    std::ifstream in(save->FilePath());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }();
  // Looks in the file itself, which shows that the single write came after the last coin was
  // counted and not after the first.
  EXPECT_NE(file.find("\"Coin\": " + std::to_string(before + 10)), std::string::npos);
  EXPECT_GE(PlayingEffects(PoolController::EffectType::CoinPickup), 1);
}

}  // namespace
}  // namespace game::testing
