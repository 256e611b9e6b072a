// The loading scene: the game scene opens once it is loaded and the logo has shown for 4.1 s.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/core/load_scene_controller.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene_loader.h"
#include "runtime/tween/tween_system.h"

namespace game::testing {
namespace {

constexpr const char* kLoadingScene = R"({"objects": [
  {"name": "LoadSceneController", "components": [{"type": "LoadSceneController"}]},
  {"name": "Logo Holder"}]})";

class LoadScene : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fairway_loading_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    std::ofstream(folder / "scenes" / "Game.json") << R"({"objects": [{"name": "Game Marker"}]})";
    runtime::Assets::SetRoots({folder});
    engine.AddSystem(std::make_unique<runtime::TweenSystem>());
  }
  void TearDown() override {
    runtime::Assets::SetRoots({});
    std::filesystem::remove_all(folder);
  }
  // Frames of 20 ms until the game scene is active; -1 when it never opens within the limit.
  int FramesUntilGameOpens(int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Frame(20000);
      if (engine.Find("Game Marker") != nullptr) return frame;
    }
    return -1;
  }

  std::filesystem::path folder;
  runtime::Engine engine;
};

TEST_F(LoadScene, LoadScene_OpensAtTheLaterOfLoadReadyAndTheMinimumTime) {
  struct Case {
    double loadSeconds;
    // 20 ms frames. The timer starts in frame 1; the loader sees it one frame later and the scene opens at the
    // start of the frame after that.
    int openFrame;
  };
  // A quick load still shows the logo for 4.1 s; a slow one opens as soon as it is ready.
  const std::array<Case, 2> cases{{{1.0, 208}, {6.0, 302}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loadSeconds);
    runtime::Engine local;
    local.AddSystem(std::make_unique<runtime::TweenSystem>());
    local.Scenes().SetMinimumLoadSeconds(c.loadSeconds);
    ASSERT_TRUE(
        runtime::SceneLoader::LoadText(local, kLoadingScene, "scenes/Loading.json", local.Scenes().Templates()));
    int opened = -1;
    for (int frame = 1; frame <= 400 && opened < 0; ++frame) {
      local.Frame(20000);
      if (local.Find("Game Marker") != nullptr) opened = frame;
    }
    EXPECT_EQ(opened, c.openFrame);
    EXPECT_EQ(local.Find("Logo Holder"), nullptr) << "the loading scene is gone";
    local.Frame(20000);
    EXPECT_EQ(local.Find("LoadSceneController"), nullptr) << "the loader removes itself once it sees the load done";
    EXPECT_EQ(LoadSceneController::Instance(), nullptr);
  }
}

TEST_F(LoadScene, LoadScene_SecondLoaderRemovesItselfAndStartsNothing) {
  constexpr const char* twoLoaders = R"({"objects": [
    {"name": "LoadSceneController", "components": [{"type": "LoadSceneController"}]},
    {"name": "Second", "components": [{"type": "LoadSceneController"}]}]})";
  ASSERT_TRUE(runtime::SceneLoader::LoadText(engine, twoLoaders, "scenes/Loading.json", engine.Scenes().Templates()));
  engine.Frame(20000);
  EXPECT_EQ(engine.Find("Second"), nullptr);
  EXPECT_NE(LoadSceneController::Instance(), nullptr);
  EXPECT_EQ(FramesUntilGameOpens(300), 207);
}

}  // namespace
}  // namespace game::testing
