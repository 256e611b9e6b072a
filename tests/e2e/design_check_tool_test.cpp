// fairway-check run as a designer runs it: silent with status 0 on the shipped scene, one line per fault with its
// place and status 1 on a faulty copy, status 2 when there is no scene to read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/platform/text_file.h"
#include "tests/support/run_process.h"

namespace game::testing {
namespace {

const std::string kShipped = std::string(FAIRWAY_SOURCE_DIR) + "/assets";

TEST(DesignCheckTool, DesignCheckTool_ShippedSceneIsSilentAFaultyCopyIsNot) {
  const ProcessResult shipped =
      RunProcess(std::string(FAIRWAY_CHECK_BINARY) + " " + kShipped + "/scenes/Game.json 2>&1");
  EXPECT_EQ(shipped.status, 0) << shipped.output;
  EXPECT_EQ(shipped.output, "");

  // A copy of the scene beside the shipped assets, with a stray child under the spawner and a top banner.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fairway_check_e2e_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  nlohmann::json scene = nlohmann::json::parse(runtime::TextFile::Read(kShipped + "/scenes/Game.json").value_or("{}"));
  for (nlohmann::json& object : scene["objects"]) {
    if (object["name"] == "SpawnController") object["children"].push_back({{"name", "Stray"}});
    if (object["name"] == "AdController") object["components"][0]["_customAdPosition"] = "Top";
  }
  const std::string copy = (folder / "Faulty.json").string();
  std::ofstream(copy) << scene.dump(1);
  const ProcessResult faulty =
      RunProcess(std::string(FAIRWAY_CHECK_BINARY) + " " + copy + " --assets " + kShipped + " 2>&1");
  EXPECT_EQ(faulty.status, 1) << faulty.output;
  EXPECT_NE(
      faulty.output.find(copy + ": SpawnController/Stray: a child of the spawn controller that is no spawn point"),
      std::string::npos)
      << faulty.output;
  EXPECT_NE(
      faulty.output.find(copy + ": AdController/AdController._customAdPosition: Setting Banner Ad position to Bottom, "
                                "Top position is banned for Portrait games."),
      std::string::npos)
      << faulty.output;

  const ProcessResult areas =
      RunProcess(std::string(FAIRWAY_CHECK_BINARY) + " " + kShipped + "/scenes/Game.json --areas 2>&1");
  EXPECT_EQ(areas.status, 0) << areas.output;
  EXPECT_NE(areas.output.find("magenta circle radius 7"), std::string::npos) << areas.output;

  EXPECT_EQ(RunProcess(std::string(FAIRWAY_CHECK_BINARY) + " " + (folder / "none.json").string() + " 2>&1").status, 2);
  EXPECT_EQ(RunProcess(std::string(FAIRWAY_CHECK_BINARY) + " 2>&1").status, 2) << "no scene named";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
