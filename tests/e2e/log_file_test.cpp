// The game as shipped keeps its log file in the data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

TEST(LogFile, Shipped_TheGameSceneWritesDebugDat) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_log_e2e_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The shop opens only from the main menu, so asking for it during a round logs the refusal through the game's log.
  std::ofstream(folder / "run.script")
      << "frames 10\ncall UIController DisplayUIGame\nframes 30\ncall UIController DisplayUIShop\nframes 2\n";
  const ProcessResult result = RunProcess(
      std::string(FAIRWAY_GAME_BINARY) + " --headless --data-dir " + (folder / "data").string() + " --scene " +
      FAIRWAY_SOURCE_DIR + "/assets/scenes/Game.json --script " + (folder / "run.script").string() + " 2>&1");
  ASSERT_EQ(result.status, 0) << result.output;
  std::ifstream file(folder / "data" / "Debug.dat");
  const std::string log((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find(" - Log: The display for this UI is not implemented yet..."), std::string::npos) << log;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
