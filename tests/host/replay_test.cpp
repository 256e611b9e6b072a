// Runs are repeatable to the bit: one seed and script end in one state hash, drawn or not, and a recorded run
// played back ends in the state it was recorded with; a damaged recording is refused at its line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/host/replay_player.h"
#include "runtime/host/script_runner.h"

namespace runtime::testing {
namespace {

// The age gate of a fresh start answered, a script call starts the round, the golfer walks, a finger drags on the
// joystick.
const std::vector<std::string> kRound = {
    "frames 5",
    "call UIPrivacyController SubmitPrivacyOverThirteen",
    "frames 10",
    "call UIController DisplayUIGame",
    "frames 40",
    "keydown right",
    "seconds 0.7",
    "keyup right",
    "touch down 1 100 800",
    "frames 3",
    "touch move 1 160 760",
    "frames 25",
    "touch up 1 160 760",
    "tap 270 480",
    "frames 10",
};

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_replay_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    quiet_ = Log::AddListener([](const std::string&, const std::string&, Log::Level) {});
  }
  void TearDown() override {
    Log::RemoveListener(quiet_);
    std::filesystem::remove_all(folder_);
  }

  LaunchOptions Options(uint32_t seed) const {
    LaunchOptions options;
    options.headless = true;
    options.seed = seed;
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    return options;
  }

  // Runs the lines on a fresh host and gives back its final state.
  StateHash Run(LaunchOptions options, const std::vector<std::string>& lines) {
    Host host(std::move(options));
    const Result started = host.Start();
    EXPECT_TRUE(started) << started.error;
    const Result loaded = started ? host.LoadFirstScene() : started;
    EXPECT_TRUE(loaded) << loaded.error;
    if (!loaded) return {};
    std::ostringstream out;
    ScriptRunner runner(host, out);
    for (const std::string& line : lines) EXPECT_EQ(runner.Execute(line).error, "") << line;
    EXPECT_TRUE(host.FinishRecording());
    return host.State();
  }

  ResultOf<ReplayPlayer::Outcome> Play(const std::string& path, const std::string& recordTo = {}) {
    const auto header = ReplayPlayer::ReadHeader(path);
    if (!header) return Result::Fail(header.error);
    LaunchOptions options;
    options.headless = true;
    options.seed = header->seed;
    options.frameTime = header->frameTime;
    options.sceneFile = header->sceneFile;
    options.screenWidth = header->screenWidth;
    options.screenHeight = header->screenHeight;
    options.recordFile = recordTo;
    Host host(options);
    FAIRWAY_TRY(host.Start());
    FAIRWAY_TRY(host.LoadFirstScene());
    std::ostringstream out;
    ScriptRunner runner(host, out);
    auto played = ReplayPlayer::Play(path, host, runner);
    EXPECT_TRUE(host.FinishRecording());
    return played;
  }

  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::filesystem::path folder_;
  int32_t quiet_ = -1;
};

TEST_F(Replay, Replay_OneSeedAndScriptEndInOneStateDrawnOrNot) {
  // The game's log front binds its file and console once a process (game/diagnostics/debug.cpp), so the first run
  // in a process logs to its console and later ones do not: the runs compared here all come after a first one.
  // Two runs in two processes are compared end to end (tests/e2e/replay_binary_test.cpp).
  Run(Options(3), kRound);
  const StateHash first = Run(Options(3), kRound);
  ASSERT_GT(first.objects, 100);
  struct Case {
    const char* name;
    uint32_t seed;
    std::vector<std::string> settings;
    bool same;
  };
  const std::array<Case, 4> cases{{
      {"the same run again", 3, {}, true},
      {"every frame drawn", 3, {"render.draw=every"}, true},
      {"nothing drawn", 3, {"render.draw=never"}, true},
      {"another seed", 4, {}, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaunchOptions options = Options(c.seed);
    options.settingOverrides = c.settings;
    const StateHash again = Run(options, kRound);
    EXPECT_EQ(again.objects, first.objects);
    EXPECT_EQ(again == first, c.same) << first.Hex() << " against " << again.Hex();
  }
}

TEST_F(Replay, Replay_ARecordedRunPlaysBackToItsStateAndRecordsTheSameFile) {
  Run(Options(5), kRound);  // the first run of a process logs to its console alone (see above)
  const auto recorded = folder_ / "round.replay";
  LaunchOptions options = Options(5);
  options.recordFile = recorded.string();
  const StateHash state = Run(options, kRound);

  const auto again = folder_ / "again.replay";
  const auto played = Play(recorded.string(), again.string());
  ASSERT_TRUE(played) << played.error;
  EXPECT_TRUE(played->recordedEnd);
  EXPECT_TRUE(played->Matches()) << played->Describe("round.replay");
  EXPECT_EQ(played->state, state);
  EXPECT_EQ(played->frames, 5 + 10 + 40 + 35 + 3 + 25 + 2 + 10);
  // Recording the replay writes the recording again, line for line: nothing was lost or added on the way.
  EXPECT_EQ(Read(again), Read(recorded));
}

TEST_F(Replay, Replay_ARecordingThatWasChangedEndsInAnotherState) {
  const auto recorded = folder_ / "round.replay";
  LaunchOptions options = Options(5);
  options.recordFile = recorded.string();
  Run(options, kRound);
  // The joystick dragged one pixel further: the same frames, another state.
  std::string text = Read(recorded);
  const size_t at = text.find("touch move 1 160 ");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, std::string("touch move 1 160 ").size(), "touch move 1 161 ");
  const auto changed = folder_ / "changed.replay";
  std::ofstream(changed) << text;
  const auto played = Play(changed.string());
  ASSERT_TRUE(played) << played.error;
  EXPECT_EQ(played->frames, played->recordedFrames);
  EXPECT_FALSE(played->Matches());
  EXPECT_NE(played->Describe("changed.replay").find("the recording ended after"), std::string::npos);
}

TEST_F(Replay, Replay_ADamagedRecordingIsRefusedAtItsLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;  // after "FILE:"
  };
  const std::string scene = std::string("scene ") + FAIRWAY_SOURCE_DIR + "/tests/e2e/data/small_scene.json\n";
  const std::array<Case, 9> cases{{
      {"not a replay", "frames 20000 3\n", "1: not a replay"},
      {"a seed out of range", "fairway-replay 1\nseed -4\n", "2: seed expects"},
      {"a frame of no time", "fairway-replay 1\nSCENEframes 0 3\n", "3: frames expects"},
      {"a touch with no phase", "fairway-replay 1\nSCENEtouch sideways 0 1 2\n", "3: touch expects"},
      {"a touch at no number", "fairway-replay 1\nSCENEtouch down 0 nan 2\n", "3: touch expects"},
      {"an axis past full tilt", "fairway-replay 1\nSCENEaxis 0 7\n", "3: axis expects"},
      {"a key without a name", "fairway-replay 1\nSCENEkey down\n", "3: key expects"},
      {"an unknown line", "fairway-replay 1\nSCENEframes 20000 2\njump 3\n", "4: unknown line \"jump\""},
      {"a line after the end", "fairway-replay 1\nSCENEend 0 0123456789abcdef\nframes 20000 1\n",
       "4: a line after the end line"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    if (const size_t at = text.find("SCENE"); at != std::string::npos) text.replace(at, 5, scene);
    const auto file = folder_ / "damaged.replay";
    std::ofstream(file, std::ios::trunc) << text;
    const auto played = Play(file.string());
    ASSERT_FALSE(played);
    EXPECT_NE(played.error.find(file.string() + ":" + c.error), std::string::npos) << played.error;
  }
}

// Files that crashed or stalled a replay: each now plays or ends in one error naming what is wrong.
TEST_F(Replay, Replay_HostileRecordingsPlayOrEndInAClearError) {
  struct Case {
    const char* name;
    const char* text;
    const char* error;  // empty: plays; else a part of the error
  };
  const std::string scene = std::string("scene ") + FAIRWAY_SOURCE_DIR + "/tests/e2e/data/small_scene.json\n";
  const std::string folderScene = std::string("scene ") + FAIRWAY_SOURCE_DIR + "/tests/e2e/data\n";
  const std::array<Case, 8> cases{{
      {"a line of white space only", "fairway-replay 1\nSCENE  \t \nframes 20000 2\n \n", ""},
      {"a header line of white space only", "fairway-replay 1\n   \nseed 3\nSCENEframes 20000 1\n", ""},
      {"a touch far beyond the screen", "fairway-replay 1\nSCENEtouch down 0 3.4e38 -3.4e38\nframes 20000 1\n", ""},
      {"a frame count past the cap", "fairway-replay 1\nSCENEframes 20000 100000001\n", "3: frames expects"},
      {"a screen past the cap", "fairway-replay 1\nscreen 9000 960\n",
       "2: screen expects a width and a height from 1 to 8192"},
      {"a resize past the cap", "fairway-replay 1\nSCENEresize 540 100000\n", "3: resize expects"},
      {"a scene that is a device", "fairway-replay 1\nscene /dev/zero\n",
       "/dev/zero: cannot read /dev/zero: it is a device"},
      {"a scene that is a folder", "fairway-replay 1\nFOLDER", "it is a folder"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    if (const size_t at = text.find("SCENE"); at != std::string::npos) text.replace(at, 5, scene);
    if (const size_t at = text.find("FOLDER"); at != std::string::npos) text.replace(at, 6, folderScene);
    const auto file = folder_ / "hostile.replay";
    std::ofstream(file, std::ios::trunc) << text;
    const auto played = Play(file.string());
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(played) << played.error;
    } else {
      ASSERT_FALSE(played);
      EXPECT_NE(played.error.find(c.error), std::string::npos) << played.error;
    }
  }
  // Not a file at all: refused before a byte is read.
  const auto device = ReplayPlayer::ReadHeader("/dev/zero");
  ASSERT_FALSE(device);
  EXPECT_NE(device.error.find("it is a device, not a regular file"), std::string::npos) << device.error;
}

// Script lines that overflowed, stalled or grew without end: each now runs within bounds or fails its line.
TEST_F(Replay, Script_HostileLinesRunWithinBoundsOrFail) {
  LaunchOptions options = Options(1);
  options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/tests/e2e/data/small_scene.json";
  Host host(options);
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(host.LoadFirstScene());
  std::ostringstream out;
  ScriptRunner runner(host, out);
  struct Case {
    const char* name;
    std::string line;
    const char* error;  // empty: runs
  };
  const std::array<Case, 7> cases{{
      {"a tap far beyond the screen", "tap 3.4e38 3.4e38", ""},
      {"a touch far before the screen", "touch down 2 -3.4e38 -1e30", ""},
      {"frames past the cap", "frames 2000000000", "frames expects a whole number of frames from 0 to 100000000"},
      {"seconds past the cap", "seconds 3e38", "seconds expects a number of seconds from 0 to"},
      {"negative seconds", "seconds -1", "seconds expects"},
      {"a line of white space only", " \t  ", ""},
      {"a screenshot into a missing folder", "screenshot /nonexistent-folder/shot.png", "cannot open"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result done = runner.Execute(c.line);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(done) << done.error;
    } else {
      EXPECT_NE(done.error.find(c.error), std::string::npos) << done.error;
    }
  }
  // A line without end (a script read from /dev/zero) fails at the cap instead of filling memory.
  std::istringstream endless(std::string(ScriptRunner::kMaxLineBytes + 10, 'x') + "\nframes 1\n");
  EXPECT_EQ(runner.Run(endless, "endless"), 3);
  EXPECT_NE(out.str().find("endless:1: a line longer than"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace runtime::testing
