// A round ends: the shipped scene's rising difficulty defeats a golfer left standing, and the game-over screen
// comes up with the round's score.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/player/player_controller.h"
#include "game/spawner/spawn_controller.h"
#include "tests/game/game_scene_fixture.h"

namespace game::testing {
namespace {

using RoundEnd = GameSceneFixture;

// A round is meant to be lost within three minutes by a player who does nothing at all.
constexpr float kIdleLimitSeconds = 180;

TEST_F(RoundEnd, Round_AGolferLeftStandingLosesWithinThreeMinutes) {
  StartRound();
  WorldController* world = WorldController::Instance();
  const PlayerController* golfer = PlayerController::Instance();
  ASSERT_NE(golfer, nullptr);
  int32_t highestRow = 0;
  while (world->GamePlaying() && world->SecondsPlayed() <= kIdleLimitSeconds) {
    Step();
    highestRow = std::max(highestRow, SpawnController::Instance()->CurrentDifficultyRow());
  }
  EXPECT_TRUE(golfer->IsDead()) << "still alive after " << world->SecondsPlayed() << " s";
  EXPECT_LE(world->SecondsPlayed(), kIdleLimitSeconds);
  EXPECT_GT(highestRow, 0) << "the difficulty rose with the time played alone";
  EXPECT_EQ(SaveGameController::Instance()->SaveGameData().Score, 0);
  // The game-over screen follows its entry.
  Step(120);
  EXPECT_EQ(world->CurrentGameState(), WorldController::GameStateType::GameOver);
  EXPECT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::GameOver);
}

}  // namespace
}  // namespace game::testing
