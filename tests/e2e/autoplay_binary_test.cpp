// The game binary with --autoplay: the bot plays a seeded round from the main menu to the menu again, prints its
// line and ends the run; a recording of it holds the bot's touches, so the replay ends in the same state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

TEST(AutoplayBinary, Autoplay_PlaysARoundPrintsItsLineQuitsAndReplaysToTheSameState) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_e2e_autoplay_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string binary = FAIRWAY_GAME_BINARY;
  // The bot outlives any short round, so the script ends it as an enemy's hit would, then leaves the bot to
  // tap Menu and quit well before the script's time runs out. A first start's round opens on the tutorial,
  // which the bot plays through (three pages, at most a few seconds each) before the round proper.
  const auto script = folder / "round.script";
  std::ofstream(script) << "seconds 40\n"
                           "call PlayerController TakeDamage 1000\n"
                           "seconds 20\n"
                           "hash\n";
  const auto recording = folder / "round.replay";
  const ProcessResult played =
      RunProcess(binary + " --headless --seed 4 --autoplay 1 --data-dir " + (folder / "a").string() + " --record " +
                 recording.string() + " --script " + script.string() + " 2>/dev/null");
  ASSERT_EQ(played.status, 0) << played.output;
  std::istringstream lines(played.output);
  std::string roundLine;
  int roundLines = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(R"({"round":)", 0) == 0) {
      roundLine = line;
      ++roundLines;
    }
  }
  EXPECT_EQ(roundLines, 1) << played.output;
  EXPECT_EQ(roundLine.rfind(R"({"round":1,"score":)", 0), 0u) << roundLine;
  EXPECT_NE(roundLine.find(R"("cause":"died")"), std::string::npos) << roundLine;

  const ProcessResult replayed =
      RunProcess(binary + " --replay " + recording.string() + " --data-dir " + (folder / "b").string() + " 2>&1");
  EXPECT_EQ(replayed.status, 0) << replayed.output;
  std::filesystem::remove_all(folder);
}

TEST(AutoplayBinary, Autoplay_IsListedInTheHelp) {
  const ProcessResult help = RunProcess(std::string(FAIRWAY_GAME_BINARY) + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--autoplay [N]"), std::string::npos) << help.output;
}

}  // namespace
}  // namespace game::testing
