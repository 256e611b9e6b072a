// The game binary driven from outside: command line, script commands, dump and log lines, exit statuses.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

const std::string kBinary = FAIRWAY_GAME_BINARY;
const std::string kData = std::string(FAIRWAY_SOURCE_DIR) + "/tests/e2e/data";

// Gives each test a folder of its own, named after the process id and the test, so tests running
// side by side share no save, script or lock.
class GameBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fairway_e2e_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  // Runs after a failed ASSERT too, so tests need no clean-up of their own before they return
  // early.
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Runs the script on a scene given relative to kData. Each call overwrites run.script but keeps
  // the same data folder, so a second call in one test starts from the save the first one left.
  // The script's file name matters: the expected messages begin with it, as in "run.script:2:".
  ProcessResult RunScript(const std::string& scene, const std::string& script, const std::string& extra = "") {
    const auto scriptPath = folder / "run.script";
    std::ofstream(scriptPath) << script;
    // Error output is dropped here, so a message a test finds in the result was printed on
    // standard output.
    return RunProcess(kBinary + " --headless --data-dir " + (folder / "data").string() + " --scene " + kData + "/" +
                      scene + " --script " + scriptPath.string() + " " + extra + " 2>/dev/null");
  }

  std::filesystem::path folder;
};

TEST_F(GameBinary, Script_DumpAndLogPrintOneJsonLineEach) {
  const auto result = RunScript("small_scene.json",
                                "# a comment line\n"
                                "frames 3\n"
                                "seconds 0.1   # five frames\n"
                                "dump Speaker AudioSource\n"
                                "call Quiet NoSuchThing\n");
  EXPECT_EQ(result.status, 3);
  EXPECT_NE(result.output.find(R"({"object":"Speaker","component":"AudioSource","fields":{)"), std::string::npos)
      << result.output;
  EXPECT_NE(result.output.find(R"("volume":0.5)"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("run.script:5: object \"Quiet\" has no operation \"NoSuchThing\""), std::string::npos)
      << result.output;
}

TEST_F(GameBinary, Script_LogShowsTheLinesSinceTheLastLog) {
  const auto result = RunScript("small_scene.json", "log\nframes 1\nlog\n");
  EXPECT_EQ(result.status, 0) << result.output;
  // The scene line was logged during loading, before the script began, and the first log must
  // still show it.
  EXPECT_NE(result.output.find(R"({"level":"Info","text":"Scene )"), std::string::npos) << result.output;
  // The second `log` has nothing new to show, so the scene line appears once.
  EXPECT_EQ(result.output.find("Scene ", result.output.find("Scene ") + 1), std::string::npos) << result.output;
}

TEST_F(GameBinary, Script_FailingCommandsNameTheirLineAndExitWithThree) {
  struct Case {
    const char* script;
    const char* message;
  };
  const std::array<Case, 6> cases{{
      {"frames 1\njump 3\n", "run.script:2: unknown command \"jump\""},
      {"frames many\n", "run.script:1: frames expects a whole number of frames"},
      {"dump Nobody\n", "run.script:1: no object \"Nobody\""},
      {"dump Speaker Camera\n", "run.script:1: object \"Speaker\" has no component \"Camera\""},
      {"tap 10\n", "run.script:1: tap expects X Y in pixels"},
      {"key f1\n", "run.script:1: key expects a key name"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto result = RunScript("small_scene.json", c.script);
    EXPECT_EQ(result.status, 3);
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

TEST_F(GameBinary, Script_AddCoinWithItsDurationIsSavedAtOnce) {
  // RunScript puts kData in front, so the three steps up lead from tests/e2e/data to the source
  // root.
  const std::string game = "../../../assets/scenes/Game.json";  // from the test scenes folder
  // Reads the save afresh at each call. The key with its quotes, colon and space is 8 characters
  // long, so stoi starts at the number and stops at the first character that is no digit. A
  // missing file reads as empty text and gives -1, which fails the comparison instead of throwing.
  const auto coins = [&] {
    std::ifstream file(folder / "data" / "GameData.dat");
    const std::string saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t at = saved.find("\"Coin\": ");
    return at == std::string::npos ? -1 : std::stoi(saved.substr(at + 8));
  };
  // Asserted, not just expected, because the second run builds on this one's save: 5 coins loaded
  // and 5 added make the 10 below.
  const auto first = RunScript(game, "frames 3\ncall GameController AddCoin 5 0\n");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(coins(), 5);
  // No frame runs after the call in the second run either: the coins are on disk the moment they are added.
  const auto second = RunScript(game, "frames 3\ncall GameController AddCoin 5 0\ndump \"UI Background\" GameObject\n");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_EQ(coins(), 10);
  EXPECT_NE(second.output.find(R"("component":"GameObject","fields":{"name":"UI Background",)"), std::string::npos)
      << second.output;
}

TEST_F(GameBinary, Launch_BadSceneOrCommandLineExitsWithTwo) {
  const auto broken = RunProcess(kBinary + " --headless --scene " + kData + "/broken_scene.json 2>&1");
  EXPECT_EQ(broken.status, 2);
  // The message must lead to the bad value itself: file, object index, component index and field.
  EXPECT_NE(broken.output.find("broken_scene.json: objects[0].components[0].volume: expected a number"),
            std::string::npos)
      << broken.output;
  EXPECT_EQ(RunProcess(kBinary + " --frobnicate 2>/dev/null").status, 2);
  EXPECT_EQ(RunProcess(kBinary + " --frames -3 2>/dev/null").status, 2);
  EXPECT_EQ(RunProcess(kBinary + " --headless --scene /nonexistent/scene.json 2>/dev/null").status, 2);

  // A settings file is command-line input too, however it is broken; and no error quotes a value.
  std::string deep;
  // Builds valid JSON nested 10000 objects deep; two rounds would give {"a": {"a": 1}}. A reader
  // that recurses once per level could run out of stack, so the test asks for an orderly exit with
  // 2 instead of a crash.
  for (int i = 0; i < 10000; ++i) deep += "{\"a\": ";
  deep += "1" + std::string(10000, '}');
  std::ofstream(folder / "deep.json") << deep;
  // Cut off before its two closing braces, right after the value that no message may repeat.
  std::ofstream(folder / "broken.json") << "{\"feed\": {\"key\": \"s3cret\"";
  for (const char* file : {"deep.json", "broken.json"}) {
    SCOPED_TRACE(file);
    const auto result = RunProcess(kBinary + " --headless --frames 1 --settings " + (folder / file).string() + " 2>&1");
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_NE(result.output.find(file), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("s3cret"), std::string::npos) << result.output;
  }
  // A colon stands where --set needs an equals sign, so the whole argument is malformed, and
  // echoing it in the error would print the value.
  const auto misspelt = RunProcess(kBinary + " --headless --set feed.key:s3cret 2>&1");
  EXPECT_EQ(misspelt.status, 2);
  EXPECT_EQ(misspelt.output.find("s3cret"), std::string::npos) << misspelt.output;
}

TEST_F(GameBinary, Launch_HelpVersionAndAHeadlessRunWithScreenshot) {
  const auto help = RunProcess(kBinary + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
  const auto version = RunProcess(kBinary + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_NE(version.output.find("Fairway Frenzy "), std::string::npos);
  const auto shot = folder / "last.png";
  const auto run = RunProcess(kBinary + " --headless --frames 5 --scene " + kData + "/small_scene.json --data-dir " +
                              (folder / "data").string() + " --screenshot " + shot.string() + " 2>/dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::filesystem::exists(shot));
  // The signature, header chunk and end chunk of a PNG take 8 + 25 + 12 = 45 bytes, so an empty
  // shell does not pass.
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
}

// Each of these once ended with a cut-off file and exit 0, a hang, or an empty run; now each says what happened
// and exits with its documented status.
TEST_F(GameBinary, Launch_FilesThatCannotBeUsedEndWithTheirExitStatus) {
  const std::string data = (folder / "data").string();
  // Starts with a space because the arguments are joined straight onto the binary's path.
  const std::string scene = " --headless --data-dir " + data + " --scene " + kData + "/small_scene.json";
  std::ofstream(folder / "shot.script") << "frames 1\nscreenshot /dev/full\n";
  struct Case {
    const char* name;
    std::string arguments;
    int status;
    const char* message;
  };
  // The status tells the kinds of failure apart: 3 for a script line that fails, 1 for an output
  // file named on the command line, 2 for input that cannot be read. /dev/full opens normally and
  // refuses each write, while a missing folder already fails at opening, so both stages are
  // covered. /dev/zero never ends, so reading it to the end would hang.
  const std::array<Case, 7> cases{{
      {"a screenshot line on a full disk", scene + " --script " + (folder / "shot.script").string(), 3,
       "shot.script:2: screenshot /dev/full: cannot write: No space left on device"},
      {"--screenshot on a full disk", scene + " --frames 1 --screenshot /dev/full", 1,
       "screenshot /dev/full: cannot write"},
      {"--screenshot into a missing folder", scene + " --frames 1 --screenshot /nonexistent-folder/shot.png", 1,
       "screenshot /nonexistent-folder/shot.png: cannot open"},
      {"--record on a full disk", scene + " --frames 1 --record /dev/full", 1,
       "--record /dev/full: the recording could not be written in full"},
      {"--record into a missing folder", scene + " --frames 1 --record /nonexistent-folder/run.replay", 1,
       "--record /nonexistent-folder/run.replay"},
      {"--script given a folder", scene + " --script " + folder.string(), 2, "is a folder, not a file"},
      {"--settings given a device", " --headless --frames 1 --settings /dev/zero", 2,
       "settings file /dev/zero could not be read (cannot read /dev/zero: it is a device, not a regular file)"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto result = RunProcess(kBinary + c.arguments + " 2>&1");
    EXPECT_EQ(result.status, c.status) << result.output;
    EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
  }
}

// Two games on one data folder overwrote each other's coins; the second now says so and leaves.
TEST_F(GameBinary, Launch_ASecondGameOnTheSameDataFolderExitsWithOne) {
  const auto data = folder / "data";
  std::filesystem::create_directories(data);
  const int lock = ::open((data / ".fairway-lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(lock, 0);
  // A flock belongs to the opened file, so the game's own open of the same path meets this lock as
  // it would another game's. LOCK_NB makes the test fail at once instead of waiting if the lock is
  // taken.
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);  // as a running game holds it
  const auto second = RunProcess(kBinary + " --headless --frames 1 --data-dir " + data.string() + " 2>&1");
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("is in use by another running game"), std::string::npos) << second.output;
  ::close(lock);
  // The lock file is still on disk, but closing the descriptor released the lock; the start must
  // succeed, so a file left behind does not block the next game.
  const auto alone = RunProcess(kBinary + " --headless --frames 1 --data-dir " + data.string() + " 2>&1");
  EXPECT_EQ(alone.status, 0) << alone.output;
}

// A killed headless run cannot clean its temporary data folder; the next headless start removes it.
TEST_F(GameBinary, Launch_AHeadlessStartRemovesTheFoldersOfKilledRuns) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // _exit ends the child without running the test program's exit handlers or flushing its copied
  // buffers a second time. The parent must then wait for it, since an unreaped child keeps its
  // process id in use.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);  // a process id that is gone now
  const std::string tmp = folder.string();
  // Three folders that differ in their owner: a process that has ended, this test's own running
  // process, and a name that holds no process id. Only the first may be removed.
  const auto stale = folder / ("fairway-headless-" + std::to_string(child) + "-abcdef");
  const auto live = folder / ("fairway-headless-" + std::to_string(::getpid()) + "-abcdef");
  const auto other = folder / "fairway-headless-notours";
  for (const auto& each : {stale, live, other}) std::filesystem::create_directories(each / "inside");
  // TMPDIR makes the test's folder the temporary one, and without --data-dir the run creates its
  // own data folder there.
  const auto run = RunProcess("TMPDIR=" + tmp + " " + kBinary + " --headless --frames 1 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(other));
  // The run's own folder went at its end as ever.
  int headless = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    headless += entry.path().filename().string().starts_with("fairway-headless-") ? 1 : 0;
  }
  // The live and the unnumbered folder remain; a third would be the stale one or the run's own.
  EXPECT_EQ(headless, 2);
}

}  // namespace
}  // namespace game::testing
