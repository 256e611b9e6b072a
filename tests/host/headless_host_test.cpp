// The headless host in-process: exact stepping, script commands against a live scene, screenshots.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "runtime/core/time.h"
#include "runtime/host/host.h"
#include "runtime/host/script_runner.h"
#include "runtime/input/input.h"

namespace runtime::testing {
namespace {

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
    ASSERT_TRUE(started) << started.error;
    const Result loaded = host->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    runner = std::make_unique<ScriptRunner>(*host, out);
  }
  void TearDown() override {
    runner.reset();
    host.reset();
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<Host> host;
  std::ostringstream out;
  std::unique_ptr<ScriptRunner> runner;
};

TEST_F(HeadlessHost, Host_StepsTheFixedFrameTimeExactly) {
  EXPECT_EQ(runner->Execute("frames 10").error, "");
  EXPECT_EQ(runner->Execute("seconds 0.5").error, "");
  EXPECT_EQ(Time::FrameCount(), 35u);
  EXPECT_EQ(host->GetEngine().Clock().timeMicros, 700000);
  EXPECT_EQ(host->GetEngine().Clock().fixedTimeMicros, 700000) << "35 fixed steps, none lost to rounding";
}

TEST_F(HeadlessHost, Host_TapIsATouchThatLiftsOneFrameLater) {
  host->PushTouch(0, 0, {100, 200});
  host->StepFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // Screenshot pixels have their origin top-left; the game's screen has it bottom-left.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960.0f - 200.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(runner->Execute("tap 10 20").error, "");
  EXPECT_EQ(Input::TouchCount(), 1) << "the lifted finger is reported as ended for one frame";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(HeadlessHost, Host_KeyPressAndRelease) {
  EXPECT_EQ(runner->Execute("keydown left").error, "");
  host->StepFrame();
  EXPECT_TRUE(Input::GetKey("left"));
  EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
  EXPECT_EQ(runner->Execute("keyup left").error, "");
  host->StepFrame();
  EXPECT_FALSE(Input::GetKey("left"));
  EXPECT_TRUE(Input::GetKeyUp("left"));
}

TEST_F(HeadlessHost, Host_ScreenshotIsAPhoneSizedPng) {
  const auto shot = folder / "shot.png";
  host->StepFrames(2);
  EXPECT_EQ(runner->Execute("screenshot " + shot.string()).error, "");
  SDL_Surface* image = IMG_Load(shot.string().c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 960);
  SDL_FreeSurface(image);
}

TEST_F(HeadlessHost, Host_CallAndDumpReachRegisteredComponents) {
  EXPECT_EQ(runner->Execute("call Speaker SetVolume 0.25").error, "");
  EXPECT_EQ(runner->Execute("dump Speaker").error, "");
  EXPECT_NE(out.str().find(R"("volume":0.25)"), std::string::npos) << out.str();
  EXPECT_EQ(runner->Execute("call Speaker SetVolume loud").error, "AudioSource.SetVolume expects float argument, not \"loud\"");
  EXPECT_EQ(runner->Execute("dump Quiet").error, "object \"Quiet\" has no registered component")
      << "inactive objects are found by name too";
}

}  // namespace
}  // namespace runtime::testing
