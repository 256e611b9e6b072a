// What a desktop player relies on from the binary: an installed or moved tree runs from anywhere, and a headless
// run (a test, a bot) never touches the player's own save nor starts a browser.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/run_process.h"

namespace game::testing {
namespace {

const std::string kBinary = FAIRWAY_GAME_BINARY;
const std::string kData = std::string(FAIRWAY_SOURCE_DIR) + "/tests/e2e/data";

class DesktopPlayer : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fairway_desktop_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

bool HasAnyFile(const std::filesystem::path& root) {
  std::error_code error;
  if (!std::filesystem::exists(root, error)) return false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file()) return true;
  }
  return false;
}

TEST_F(DesktopPlayer, Install_AMovedInstalledTreeRunsFromAnotherFolderOnItsOwnAssets) {
  const auto prefix = folder / "prefix";
  const auto install =
      RunProcess("cmake --install " + std::string(FAIRWAY_BINARY_DIR) + " --prefix " + prefix.string() + " 2>&1");
  ASSERT_EQ(install.status, 0) << install.output;
  const auto moved = folder / "moved";
  std::filesystem::rename(prefix, moved);
  EXPECT_TRUE(std::filesystem::exists(moved / "share/applications/fairway.desktop"));
  EXPECT_TRUE(std::filesystem::exists(moved / "share/icons/hicolor/scalable/apps/fairway.svg"));
  EXPECT_TRUE(std::filesystem::exists(moved / "share/fairway/assets/sounds/button_click.wav"))
      << "the sounds made at build time are installed with the rest";
  // The installed tree's own loading scene is swapped for a small one, so a run that found the source
  // tree's assets instead would not know the object below.
  std::filesystem::copy_file(kData + "/small_scene.json", moved / "share/fairway/assets/scenes/Loading.json",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::create_directories(folder / "elsewhere");
  std::ofstream(folder / "run.script") << "frames 3\ndump Speaker AudioSource\n";
  const auto run = RunProcess("cd " + (folder / "elsewhere").string() + " && " + (moved / "bin/fairway").string() +
                              " --headless --data-dir " + (folder / "data").string() + " --script " +
                              (folder / "run.script").string() + " 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find(R"("object":"Speaker")"), std::string::npos) << run.output;
}

TEST_F(DesktopPlayer, Headless_WithoutADataFolderTheSaveOfThePlayerIsNeverTouched) {
  const auto home = folder / "home";
  const auto temporary = folder / "tmp";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(temporary);
  // The game scene saves at its first start and again here; none of it may reach the player's folder.
  std::ofstream(folder / "run.script") << "frames 20\ncall SaveGameController SaveGame\nframes 2\n";
  const std::string environment = "env -u XDG_DATA_HOME HOME=" + home.string() + " TMPDIR=" + temporary.string() + " ";
  const auto run = RunProcess(environment + kBinary + " --headless --scene " + std::string(FAIRWAY_SOURCE_DIR) +
                              "/assets/scenes/Game.json --script " + (folder / "run.script").string() + " 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(HasAnyFile(home)) << "nothing is written under $HOME";
  EXPECT_FALSE(HasAnyFile(temporary)) << "the run's own folder is removed at its end";

  // An address the game opens is logged, not handed to a browser. With the store link setting cleared, the
  // scene's own link is the one opened.
  std::ofstream(folder / "link.script") << "frames 2\ncall GameController RateGame\nlog\n";
  const auto link = RunProcess(environment + kBinary + " --headless --scene " + kData +
                               "/store_link_scene.json --set links.android_store_url= --script " +
                               (folder / "link.script").string() + " 2>&1");
  EXPECT_EQ(link.status, 0) << link.output;
  EXPECT_NE(link.output.find("Open URL: https://example.com/store"), std::string::npos) << link.output;
  EXPECT_FALSE(HasAnyFile(home));
}

}  // namespace
}  // namespace game::testing
