// The golfer in the game binary driven by a script: steered by a key, swinging, and ending the round at death.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

// Plays one scripted round and reads the outcome from the printed JSON. The right key is pressed
// and never released, so the player's dump after 1.3 seconds still shows movement along positive
// x, together with the automatic attack. That dump comes before TakeDamage, hence IsDead is false
// in it; the world's dump 80 frames later has to show GameOver.
TEST(GolferScript, Golfer_KeySteersItSwingsAndItsDeathEndsTheRound) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_e2e_golfer_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto script = folder / "run.script";
  // A round without the tutorial, which holds back all damage while it shows.
  std::ofstream(script) << "frames 5\n"
                           "call UIPrivacyController SubmitPrivacyOverThirteen\nframes 10\n"
                           "call UIController/Canvas/UITutorial SetTutorialEnabled false\n"
                           "call UIController DisplayUIGame\n"
                           "frames 60\n"
                           "keydown right\n"
                           "seconds 1.3\n"
                           "dump PlayerController PlayerController\n"
                           "call PlayerController TakeDamage 10\n"
                           "frames 80\n"
                           "dump WorldController WorldController\n"
                           "log\n";
  const auto result = RunProcess(std::string(FAIRWAY_GAME_BINARY) + " --headless --data-dir " +
                                 (folder / "data").string() + " --scene " + FAIRWAY_SOURCE_DIR +
                                 "/assets/scenes/Game.json --script " + script.string() + " 2>/dev/null");
  // Everything checked below is already in the captured output, so the folder can go first and is
  // removed whichever expectation fails.
  std::filesystem::remove_all(folder);
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_NE(result.output.find(R"("MovementDirection":[1.0,)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(R"("IsAutoAttacking":true)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(R"("IsDead":false)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find(R"("CurrentGameState":"GameOver")"), std::string::npos) << result.output;
  // The script asks for the log once, at its very end, so it covers the whole run and one error or
  // warning anywhere in it fails the test.
  EXPECT_EQ(result.output.find(R"("level":"Error")"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find(R"("level":"Warning")"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace game::testing
