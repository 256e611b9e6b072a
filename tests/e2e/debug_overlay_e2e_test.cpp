// The shipped game scene: the overlay is hidden in a round until F3 shows the console and the meter over it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

std::string DumpLine(const std::string& output, const std::string& component, size_t& from) {
  const size_t at = output.find("\"component\":\"" + component + "\"", from);
  if (at == std::string::npos) return {};
  const size_t start = output.rfind('\n', at) + 1;
  from = output.find('\n', at);
  return output.substr(start, from - start);
}

TEST(DebugOverlayShipped, F3_ShowsTheConsoleAndTheMeterOverARunningRound) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_overlay_e2e_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // The age gate answered, play on the main menu (pixels of the 540 x 960 headless screen) with the tutorial off,
  // then F3 during the round.
  std::ofstream(folder / "run.script") << "frames 10\ncall UIPrivacyController SubmitPrivacyOverThirteen\nframes "
                                          "10\ncall UIController/Canvas/UITutorial SetTutorialEnabled false\n"
                                          "touch down 1 270 590\nframes 1\ntouch up 1 270 590\nframes 30\n"
                                          "dump Debug DebugController\n"
                                          "key f3\nframes 60\n"
                                          "dump Debug DebugController\ndump Debug DebugFPS\n"
                                          "dump UIController UIController\n";
  const ProcessResult result = RunProcess(
      std::string(FAIRWAY_GAME_BINARY) + " --headless --data-dir " + (folder / "data").string() + " --scene " +
      FAIRWAY_SOURCE_DIR + "/assets/scenes/Game.json --script " + (folder / "run.script").string() + " 2>&1");
  std::filesystem::remove_all(folder);
  ASSERT_EQ(result.status, 0) << result.output;
  size_t at = 0;
  EXPECT_NE(DumpLine(result.output, "DebugController", at).find("\"OverlayVisible\":false"), std::string::npos)
      << result.output;
  EXPECT_NE(DumpLine(result.output, "DebugController", at).find("\"OverlayVisible\":true"), std::string::npos)
      << result.output;
  EXPECT_NE(DumpLine(result.output, "DebugFPS", at).find("FPS: 50 [20 MS]"), std::string::npos) << result.output;
  EXPECT_NE(DumpLine(result.output, "UIController", at).find("\"ActiveUI\":\"Game\""), std::string::npos)
      << "the round goes on under the overlay";
}

}  // namespace
}  // namespace game::testing
