// The game binary: two runs of one seed and script end in one state hash; a recorded run played back ends in it
// too, a recording that no longer ends as it did exits 4; the flags and the `hash` command are in --help.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

// The last line of the output holding a state hash.
std::string HashLine(const std::string& output) {
  std::istringstream lines(output);
  std::string found;
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(R"({"hash":")", 0) == 0) found = line;
  }
  return found;
}

TEST(ReplayBinary, Replay_OneSeedAndScriptGiveOneStateARecordingReplaysToItAndAChangedOneDoesNot) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_e2e_replay_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string binary = FAIRWAY_GAME_BINARY;
  const auto script = folder / "round.script";
  std::ofstream(script) << "frames 5\n"
                           "call UIPrivacyController SubmitPrivacyOverThirteen\n"
                           "frames 10\n"
                           "call UIController DisplayUIGame\n"
                           "frames 40\n"
                           "keydown left\n"
                           "seconds 0.6\n"
                           "keyup left\n"
                           "touch down 1 120 820\n"
                           "frames 2\n"
                           "touch move 1 180 790\n"
                           "frames 30\n"
                           "touch up 1 180 790\n"
                           "hash\n";
  const auto recording = folder / "round.replay";
  const auto recorded =
      RunProcess(binary + " --headless --seed 9 --scene " + FAIRWAY_SOURCE_DIR + "/assets/scenes/Game.json --script " +
                 script.string() + " --record " + recording.string() + " 2>&1");
  ASSERT_EQ(recorded.status, 0) << recorded.output;
  const std::string hash = HashLine(recorded.output);
  ASSERT_NE(hash, "") << recorded.output;
  EXPECT_NE(hash.find(R"("frames":118)"), std::string::npos) << hash;

  // The same seed and script again, in a process of its own: the same state.
  const auto again = RunProcess(binary + " --headless --seed 9 --scene " + FAIRWAY_SOURCE_DIR +
                                "/assets/scenes/Game.json --script " + script.string() + " 2>&1");
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(HashLine(again.output), hash) << again.output;

  const auto replayed = RunProcess("echo hash | " + binary + " --replay " + recording.string() + " --script - 2>&1");
  EXPECT_EQ(replayed.status, 0) << replayed.output;
  EXPECT_EQ(HashLine(replayed.output), hash) << replayed.output;

  // One frame more before the end: the replay says where the two runs part.
  std::ifstream in(recording);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  text.insert(text.rfind("end "), "frames 20000 1\n");
  const auto changed = folder / "changed.replay";
  std::ofstream(changed) << text;
  const auto differs = RunProcess(binary + " --replay " + changed.string() + " 2>&1");
  EXPECT_EQ(differs.status, 4) << differs.output;
  EXPECT_NE(differs.output.find("the recording ended after 118"), std::string::npos) << differs.output;

  const auto seeded = RunProcess(binary + " --replay " + recording.string() + " --seed 2 2>&1");
  EXPECT_EQ(seeded.status, 2) << seeded.output;
  std::filesystem::remove_all(folder);
}

TEST(ReplayBinary, Replay_HelpNamesTheFlagsTheDrawSettingAndTheHashCommand) {
  const auto help = RunProcess(std::string(FAIRWAY_GAME_BINARY) + " --help");
  EXPECT_EQ(help.status, 0);
  for (const char* text :
       {"--record FILE", "--replay FILE", "render.draw=every|asked|never", "hash, which", "4 a replay"}) {
    SCOPED_TRACE(text);
    EXPECT_NE(help.output.find(text), std::string::npos) << help.output;
  }
}

}  // namespace
}  // namespace game::testing
