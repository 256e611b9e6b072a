// The headless host in-process: exact stepping, script commands against a live scene, screenshots.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/core/type_builder.h"
#include "runtime/host/host.h"
#include "runtime/host/script_runner.h"
#include "runtime/input/input.h"

namespace runtime::testing {
namespace {

// Operations of every shape a script may call: two arguments, an enumeration, a text.
class ScriptTarget : public Component {
 public:
  FAIRWAY_ENUM(Pace, Slow = 0, Fast = 1);
  // The strings are the names a script uses after the object's name in a call line; a refused call
  // reports them as ScriptTarget.Add and so on.
  static void Describe(TypeBuilder<ScriptTarget>& type) {
    type.Operation("Add", &ScriptTarget::Add).Operation("Go", &ScriptTarget::Go).Operation("Say", &ScriptTarget::Say);
  }
  // The amount accumulates while the duration is replaced, so a test can tell both how many calls
  // arrived and which came last.
  void Add(int32_t amount, float duration) {
    total_ += amount;
    duration_ = duration;
  }
  void Go(Pace pace) { pace_ = pace; }
  void Say(const std::string& words) { said_ = words; }

  int32_t total_ = 0;
  float duration_ = 0;
  Pace pace_ = Pace::Slow;
  std::string said_;
};
FAIRWAY_REGISTER_COMPONENT(ScriptTarget);

// Gives each test a started headless host with the small scene loaded, and a script runner that
// works on that host and writes to out. Tests drive it through script lines or directly through
// host, then read the results from Input, Time, the engine or the collected text.
class HeadlessHost : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fairway_host_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    LaunchOptions options;
    options.headless = true;
    options.seed = 7;
    options.dataDir = (folder / "data").string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/tests/e2e/data/small_scene.json";
    host = std::make_unique<Host>(options);
    const Result started = host->Start();
    // A fatal failure in SetUp keeps the test body from running, so no test works on a host that
    // did not start or has no scene.
    ASSERT_TRUE(started) << started.error;
    const Result loaded = host->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    runner = std::make_unique<ScriptRunner>(*host, out);
  }
  void TearDown() override {
    // The runner was built on *host, so it goes first. The host follows before the folder is
    // deleted, because its data directory lies inside.
    runner.reset();
    host.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<Host> host;
  // Text from successive commands piles up here, so tests search it for a fragment instead of
  // comparing the whole. It is declared before runner, which is built with it, and so outlives it.
  std::ostringstream out;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(HeadlessHost, Host_StepsTheFixedFrameTimeExactly) {
  EXPECT_EQ(runner->Execute("frames 10").error, "");
  // Half a second at 0.02 seconds a frame is 25 frames. With the 10 before, that makes 35 frames
  // of 20000 microseconds, or 700000.
  EXPECT_EQ(runner->Execute("seconds 0.5").error, "");
  EXPECT_EQ(Time::FrameCount(), 35u);
  EXPECT_EQ(host->GetEngine().Clock().timeMicros, 700000);
  EXPECT_EQ(host->GetEngine().Clock().fixedTimeMicros, 700000) << "35 fixed steps, none lost to rounding";
}

TEST_F(HeadlessHost, Host_TapIsATouchThatLiftsOneFrameLater) {
  // A pushed touch reaches Input only with the next frame, hence the step before anything is read.
  host->PushTouch(0, 0, {100, 200});
  host->StepFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Screenshot pixels have their origin top-left; the game's screen has it bottom-left.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960.0f - 200.0f);
  // The first touch also reads as mouse button 0, so code written for a mouse sees it too.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // A tap steps its own two frames, one for the press and one for the lift, so no StepFrame
  // follows. What is read below is the state of the second.
  EXPECT_EQ(runner->Execute("tap 10 20").error, "");
  EXPECT_EQ(Input::TouchCount(), 1) << "the lifted finger is reported as ended for one frame";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(HeadlessHost, Host_KeyPressAndRelease) {
  EXPECT_EQ(runner->Execute("keydown left").error, "");
  // keydown does not step a frame itself; the key shows in Input after this step.
  host->StepFrame();
  EXPECT_TRUE(Input::GetKey("left"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_EQ(runner->Execute("keyup left").error, "");
  host->StepFrame();
  EXPECT_FALSE(Input::GetKey("left"));
  // The release is visible in the same frame in which GetKey turns false.
  EXPECT_TRUE(Input::GetKeyUp("left"));
}

TEST_F(HeadlessHost, Host_ScreenshotIsAPhoneSizedPng) {
  const auto shot = folder / "shot.png";
  host->StepFrames(2);
  EXPECT_EQ(runner->Execute("screenshot " + shot.string()).error, "");
  SDL_Surface* image = IMG_Load(shot.string().c_str());
  // Fatal, because the lines below dereference the image.
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);
  SDL_FreeSurface(image);
}

TEST_F(HeadlessHost, Host_CallAndDumpReachRegisteredComponents) {
  EXPECT_EQ(runner->Execute("call Speaker SetVolume 0.25").error, "");
  EXPECT_EQ(runner->Execute("dump Speaker").error, "");
  EXPECT_NE(out.str().find(R"("volume":0.25)"), std::string::npos) << out.str();
  // The script names the object, Speaker, but the message names the component type that owns the
  // operation, AudioSource.
  EXPECT_EQ(runner->Execute("call Speaker SetVolume loud").error,
            "AudioSource.SetVolume expects float argument, not \"loud\"");
  EXPECT_EQ(runner->Execute("dump Quiet").error, "object \"Quiet\" has no registered component")
      << "inactive objects are found by name too";
}

TEST_F(HeadlessHost, Script_CallTakesEveryArgumentOfTheOperationAndQuotedNames) {
  // The object's name contains a space on purpose, so it can be reached only in quotes. The
  // pointer is read again after the table has run, so the object must stay alive until then.
  auto* target = host->GetEngine().CreateObject("Script Target")->AddComponent<ScriptTarget>();
  struct Case {
    const char* line;
    const char* error;
  };
  // The rows run in order on one target, and their effects add up to the values checked at the
  // end. Refused rows cover an unquoted name cut at its first space, too few and too many
  // arguments, a wrong type, unknown enumeration values and an unclosed quote.
  const std::array<Case, 12> cases{{
      {R"(call "Script Target" Add 5 0.5)", ""},
      {R"(call "Script Target" Add 2 0)", ""},
      {"call Script Target Add 5 0.5", "no object \"Script\""},
      {R"(call "Script Target" Add 5)", "ScriptTarget.Add expects int, float arguments, not \"5\""},
      {R"(call "Script Target" Add 5 0.5 1)", "ScriptTarget.Add expects int, float arguments, not \"5 0.5 1\""},
      {R"(call "Script Target" Add five 0.5)", "ScriptTarget.Add expects int, float arguments, not \"five 0.5\""},
      {R"(call "Script Target" Go Fast)", ""},
      {R"(call "Script Target" Go Sideways)", "ScriptTarget.Go: unknown value \"Sideways\""},
      {R"(call "Script Target" Go 7)", "ScriptTarget.Go: 7 is no value of this enumeration"},
      {R"(call "Script Target" Say "teed off")", ""},
      {R"(call "Script Target" Say "# not a comment")", ""},
      {R"(dump "Script Target)", "a quoted name has no closing quote"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(runner->Execute(c.line).error, c.error);
  }
  // The accepted calls add 5 and 2; a refused Add that still applied its leading 5 would show up
  // here as a larger total.
  EXPECT_EQ(target->total_, 7) << "only the two whole calls counted";
  // The second accepted call replaced 0.5 with 0, which also shows that a whole number is taken
  // for a float argument.
  EXPECT_FLOAT_EQ(target->duration_, 0.0f);
  EXPECT_EQ(target->pace_, ScriptTarget::Pace::Fast) << "refused values changed nothing";
  // The later Say replaced "teed off". Inside quotes a # is ordinary text and does not start a
  // comment.
  EXPECT_EQ(target->said_, "# not a comment");
}

TEST_F(HeadlessHost, Script_KeyNamesIgnoreCase) {
  EXPECT_EQ(runner->Execute("keydown LEFT").error, "");
  host->StepFrame();
  EXPECT_TRUE(Input::GetKey("left"));
  EXPECT_EQ(runner->Execute("keyup Left").error, "");
  EXPECT_EQ(runner->Execute("key Escape").error, "");
  // F1 is refused as an unknown name, so ignoring case does not widen the set of keys.
  EXPECT_EQ(runner->Execute("key F1").error, "key expects a key name such as escape, left or a");
}

TEST_F(HeadlessHost, Script_DumpShowsAnObjectsTransformAndSettings) {
  // In the expected text below, position equals localPosition, so this local move is also the
  // world position.
  host->GetEngine().Find("Speaker")->GetTransform().SetLocalPosition({1, 2, 0});
  EXPECT_EQ(runner->Execute("dump Speaker Transform").error, "");
  // Transform and GameObject can be dumped by name even on Quiet, for which a plain dump reports
  // no registered component. The slash gives the path from parent to child.
  EXPECT_EQ(runner->Execute("dump Holder/Quiet GameObject").error, "");
  EXPECT_NE(out.str().find(R"({"object":"Speaker","component":"Transform","fields":{"activeSelf":true,)"
                           R"("activeInHierarchy":true,"position":[1.0,2.0,0.0],"localPosition":[1.0,2.0,0.0],)"
                           R"("rotation":0.0,"localScale":[1.0,1.0,1.0]}})"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find(R"({"object":"Holder/Quiet","component":"GameObject","fields":{"name":"Quiet",)"),
            std::string::npos)
      << out.str();
  // Searched apart from the start of the same dump, so the fields between name and layer are left
  // open. The closing braces pin activeInHierarchy as the last field.
  EXPECT_NE(out.str().find(R"("layer":"Default","activeSelf":false,"activeInHierarchy":false}})"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace runtime::testing
