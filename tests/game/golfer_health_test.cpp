// The golfer's health in the real game scene: damage, death and the next round, enemy contact with its push
// and cool time, and regeneration.
#include <array>
#include <string>
#include <vector>

#include "game/core/save_game_controller.h"
#include "game/ui/progress_bar.h"
#include "runtime/core/time.h"
#include "tests/game/golfer_scene_fixture.h"

namespace game::testing {
namespace {

// Checks the golfer's health by driving the real scene frame by frame and reading the health value
// and the health bar side by side. Each test begins with a freshly started round at 10 health.
// Damage goes in either straight through TakeDamage or by placing an enemy on the golfer, and time
// passes only when a test steps frames. That is why checks made right after a hit can be exact,
// while those made after some frames leave room for regeneration.
class GolferHealth : public GolferScene {
 protected:
  void SetUp() override { StartRound(); }

  ProgressBar& HealthBar() const { return *Find("PlayerController/Bars/HealthBar")->GetComponent<ProgressBar>(); }
};

TEST_F(GolferHealth, Golfer_DamageTakesHealthAndTheBarAlong) {
  struct Case {
    std::vector<int32_t> hits;
    float health;
  };
  // Hits straight through the damage interface have no cool time: only a contact starts one.
  const std::array<Case, 4> cases{{{{1}, 9}, {{3, 3}, 4}, {{2, 0, 2}, 6}, {{9}, 1}}};
  // ResetPlayer brings the golfer back to 10, so the cases do not add up: {2, 0, 2} ends at 6
  // whatever ran before. No frame is stepped between the hits and the checks, so regeneration
  // cannot blur the exact values.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hits.size()) + " hits to " + std::to_string(c.health));
    Player().ResetPlayer();
    for (int32_t hit : c.hits) Player().TakeDamage(hit);
    EXPECT_FLOAT_EQ(Player().CurrentHealth(), c.health);
    EXPECT_FLOAT_EQ(HealthBar().CurrentFillAmount(), c.health);
    EXPECT_FALSE(Player().IsDead());
  }
}

TEST_F(GolferHealth, Golfer_DamageOutsidePlayIsIgnored) {
  UIController::Instance()->DisplayUIPause();
  Step(2);
  Player().TakeDamage(3);
  EXPECT_FLOAT_EQ(Player().CurrentHealth(), 10);
}

TEST_F(GolferHealth, Golfer_DiesAtExactlyNoHealthEndsTheRoundAndComesBackWholeNextRound) {
  // The bomb is started first so that death has a running skill to end. The hits of 4 and 6 add up
  // to exactly 10, which tests the boundary of zero rather than a value below it.
  Player().StartBombSkill();
  Player().TakeDamage(4);
  Player().TakeDamage(6);
  EXPECT_TRUE(Player().IsDead());
  EXPECT_EQ(WorldController::Instance()->CurrentGameState(), WorldController::GameStateType::GameOver);
  EXPECT_FALSE(Player().IsUsingSkill());
  // While the bomb runs its marker stands outside the golfer, so finding it under this path also
  // shows that death put it back.
  EXPECT_FALSE(Find("PlayerController/BombRange")->ActiveSelf());
  EXPECT_FALSE(Find("PlayerController/Bars/HealthBar")->ActiveSelf());
  Player().TakeDamage(1);
  EXPECT_FLOAT_EQ(Player().CurrentHealth(), 0) << "the dead take no more damage";

  // Dead, the golfer neither steers nor swings.
  KeyDown("right");
  // At 0.1 units a step, a living golfer would be 2 units to the right after these 20 frames.
  Step(20);
  EXPECT_FLOAT_EQ(Position().x, 0);
  EXPECT_FALSE(Player().IsAutoAttacking());
  KeyUp("right");

  Seconds(1.5);  // the game-over screen opens
  ASSERT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::GameOver);
  UIController::Instance()->DisplayUIGame();
  Step(60);
  ASSERT_TRUE(WorldController::Instance()->GamePlaying());
  EXPECT_FLOAT_EQ(Player().CurrentHealth(), 10);
  EXPECT_TRUE(Find("PlayerController/Bars/HealthBar")->ActiveSelf()) << "the bar hidden at death shows again";
  EXPECT_FLOAT_EQ(HealthBar().CurrentFillAmount(), 10);
}

TEST_F(GolferHealth, Golfer_ContactsWithinTheCoolTimeCostOneHealthAndEachPushes) {
  // The enemy sits up and to the right of the golfer at the origin, near enough to touch, so the
  // push has to point down and to the left. One frame regenerates 0.25 * 0.02 = 0.005 health,
  // hence the tolerance of 0.01.
  SpawnDamageTaker({0.45f, 0.45f});
  Step(1);
  EXPECT_NEAR(Player().CurrentHealth(), 9, 0.01f) << "less the regeneration since";
  EXPECT_TRUE(Player().DidHit());
  Step(1);
  const runtime::Vec2 pushed = Velocity();
  EXPECT_NEAR(pushed.Length(), 10, 0.05f) << "an impulse of 30 on a body of mass 3";
  EXPECT_LT(pushed.x, 0) << "away from the enemy";

  // Placed from the golfer's present position, since the first push has already moved it, and on
  // the other side so that the two pushes can be told apart. Four frames have regenerated about
  // 0.02 by the check; a second loss would leave about 8.
  SpawnDamageTaker(Position().XY() + runtime::Vec2{-0.45f, 0.45f});
  Step(2);
  EXPECT_NEAR(Player().CurrentHealth(), 9, 0.03f) << "the second touch falls in the cool time";
  EXPECT_GT(Velocity().x, pushed.x + 3) << "but it pushes the golfer back the other way";

  // Steering waits for the cool time; the push carries the golfer meanwhile, and stops with it.
  Seconds(0.3);
  EXPECT_FALSE(Player().DidHit());
  EXPECT_EQ(Velocity(), (runtime::Vec2{0, 0}));
}

TEST_F(GolferHealth, Golfer_RegeneratesAtItsRateUpToItsMaximum) {
  struct Case {
    int32_t damage;
    double seconds;
    float health;
  };
  // 0.25 health a second.
  const std::array<Case, 3> cases{{{3, 2.0, 7.5f}, {1, 8.0, 10}, {0, 1.0, 10}}};
  // Three hits' worth of damage leaves 7, and 2 s give back 0.5, so 7.5. One damage and 8 s would
  // make 9 + 2 = 11, which the maximum cuts to 10. Without damage the health stays at 10.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.damage) + " damage, " + std::to_string(c.seconds) + " s");
    Player().ResetPlayer();
    Player().TakeDamage(c.damage);
    Seconds(c.seconds);
    EXPECT_NEAR(Player().CurrentHealth(), c.health, 1e-3f);
    EXPECT_NEAR(HealthBar().CurrentFillAmount(), c.health, 1e-3f) << "the bar clamps the last gain itself";
  }
  // Health must be below its maximum here, or a regeneration that wrongly went on would not show.
  // The reference value is read two frames into the pause; one second of regeneration would add
  // 0.25 to it.
  Player().TakeDamage(2);
  UIController::Instance()->DisplayUIPause();
  Step(2);
  const float paused = Player().CurrentHealth();
  Seconds(1);
  EXPECT_FLOAT_EQ(Player().CurrentHealth(), paused) << "no regeneration while the round is paused";
}

TEST_F(GolferHealth, Golfer_RegeneratesSlowerAsTheDifficultyRowRises) {
  // Rows ahead of the shipped ones: full speed, half speed from 10 points or 5 s of play, none from 20 points.
  StartRound({{R"("_scoreDifficultyDataList": [)",
               R"("_scoreDifficultyDataList": [{"ScoreRange": [0, 10], "PatternList": ["Pattern1"]},
                 {"ScoreRange": [10, 20], "PatternList": ["Pattern1"], "RestoreHealthFactor": 0.5},
                 {"ScoreRange": [20, 1000000], "PatternList": ["Pattern1"], "RestoreHealthFactor": 0},)"},
              {R"("_timeDifficultyDataList": [)",
               R"("_timeDifficultyDataList": [{"TimeRange": [0, 5]}, {"TimeRange": [5, 1000000]}, )"}});
  SaveGameData& record = SaveGameController::Instance()->SaveGameData();
  struct Case {
    int32_t score;
    float speed;
  };
  // The round is under a second old here, so the score alone picks the row.
  const std::array<Case, 3> cases{{{0, 0.25f}, {10, 0.125f}, {20, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    record.Score = c.score;
    EXPECT_FLOAT_EQ(Player().RestoreHealthSpeed(), c.speed);
  }
  record.Score = 20;
  Player().TakeDamage(4);
  Seconds(2);
  EXPECT_FLOAT_EQ(Player().CurrentHealth(), 6) << "nothing comes back on the last row";
  // Five seconds into the round the time row takes it to half speed even without points.
  record.Score = 0;
  Seconds(4);
  EXPECT_FLOAT_EQ(Player().RestoreHealthSpeed(), 0.125f);
  const float before = Player().CurrentHealth();
  Seconds(2);
  EXPECT_NEAR(Player().CurrentHealth(), before + 0.25f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
