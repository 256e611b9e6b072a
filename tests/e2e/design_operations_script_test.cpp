// The designer's operations a script can call on the shipped scene: a new spawn point, the canvas scaler's
// reference resolution and the default icon; and the world canvas's label container the world made at creation.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

TEST(DesignOperationsScript, DesignOperations_ScriptsCallThemOnTheShippedScene) {
  const auto folder = std::filesystem::temp_directory_path() / ("fairway_e2e_design_ops_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto script = folder / "run.script";
  // The stream is a temporary, so the file is flushed and closed before the game starts. Each
  // changed object is dumped after the call that changes it, and names with a space are quoted so
  // they stay one argument.
  std::ofstream(script) << "frames 5\n"
                           "call SpawnController AddSpawnpoint 3.5 -2\n"
                           "dump \"SpawnController/Spawnpoint (9)\" Transform\n"
                           "dump SpawnController SpawnController\n"
                           "call UIController SetCanvasScalerReferenceResolution 640 960\n"
                           "dump UIController/Canvas CanvasScaler\n"
                           "call GameController SetDefaultIcon sprites/ui/icon_star.svg\n"
                           "dump GameController GameController\n"
                           "dump \"World Canvas/Pool World UI Container\" RectTransform\n";
  const auto result = RunProcess(std::string(FAIRWAY_GAME_BINARY) + " --headless --data-dir " +
                                 (folder / "data").string() + " --scene " + FAIRWAY_SOURCE_DIR +
                                 "/assets/scenes/Game.json --script " + script.string() + " 2>/dev/null");
  // Removed before the assertion, because ASSERT_EQ leaves the test on a failure; the output is
  // already in memory.
  std::filesystem::remove_all(folder);
  ASSERT_EQ(result.status, 0) << result.output;
  // The x in the raw string delimiters is needed: (9)" holds the very two characters that would
  // end a plain raw string. The call's 3.5 -2 must come back as position [3.5,-2.0,0.0], z being
  // zero, and the spawn controller must list the new point under a type of its own, SpawnPoint9.
  const std::array<const char*, 5> expected{
      R"x("object":"SpawnController/Spawnpoint (9)","component":"Transform","fields":{"activeSelf":true,"activeInHierarchy":true,"position":[3.5,-2.0,0.0])x",
      R"x({"SpawnpointRadiusRange":[0.0,1.0],"_spawnPointTransform":"SpawnController/Spawnpoint (9)","_spawnPointType":"SpawnPoint9"})x",
      R"x("referenceResolution":[640.0,960.0])x",
      R"x("_defaultIconSprite":"sprites/ui/icon_star.svg")x",
      R"x("object":"World Canvas/Pool World UI Container","component":"RectTransform")x",
  };
  // EXPECT goes on after a miss, so a single run names each part that is absent.
  for (const char* part : expected)
    EXPECT_NE(result.output.find(part), std::string::npos) << part << "\n" << result.output;
  EXPECT_NE(result.output.find(R"("SizeDelta":[1.0,1.0])"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace game::testing
