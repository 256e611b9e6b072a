// Where the binary looks for its assets: an installed tree beside it, a moved checkout, then the build's folders.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runtime/host/asset_roots.h"

namespace runtime::testing {
namespace {

// Builds a small directory tree for a binary, passes the binary's folder to AssetRoots::Find and
// checks which folders come back and in what order. Each test makes its own layout under the
// fixture's temporary folder, and the third leaves the binary with nothing beside it. The process
// id in the folder name keeps concurrent runs apart, and the tree is deleted both before and after
// a test.
class AssetRootsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("fairway_asset_roots_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The directories come first because std::ofstream creates no missing parents. The temporary
  // stream closes at the end of its statement, so the file is on disk before Find runs.
  static void MakeScenes(const std::filesystem::path& assets) {
    std::filesystem::create_directories(assets / "scenes");
    std::ofstream(assets / "scenes" / "Loading.json") << "{}";
  }

  std::filesystem::path folder;
};

TEST_F(AssetRootsTest, AssetRoots_AnInstalledTreeUsesTheAssetsBesideItsBinary) {
  MakeScenes(folder / "share" / "fairway" / "assets");
  std::filesystem::create_directories(folder / "bin");
  const auto roots = AssetRoots::Find(folder / "bin");
  ASSERT_EQ(roots.size(), 1u) << "the sounds are installed with the other assets";
  EXPECT_EQ(roots[0], (folder / "share" / "fairway" / "assets").lexically_normal());
}

TEST_F(AssetRootsTest, AssetRoots_AMovedCheckoutUsesItsOwnAssetsAndBuildTree) {
  // The same layout as this build, under another folder.
  const auto source = folder / "checkout";
  // Purely textual: if the build folder were SOURCE/build, the relative part would be build/app
  // and the binary would sit in checkout/build/app.
  const auto binary = source / std::filesystem::path(FAIRWAY_BINARY_DIR "/app").lexically_relative(FAIRWAY_SOURCE_DIR);
  MakeScenes(source / "assets");
  std::filesystem::create_directories(binary);
  const auto roots = AssetRoots::Find(binary);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0], (source / "assets").lexically_normal());
  // This test never creates this second folder, so Find lists it without its being there.
  EXPECT_EQ(roots[1], (binary / ".." / "assets").lexically_normal());
}

TEST_F(AssetRootsTest, AssetRoots_ABinaryWithNothingBesideItFallsBackToTheBuildsFolders) {
  std::filesystem::create_directories(folder / "bin");
  const auto roots = AssetRoots::Find(folder / "bin");
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots[0], std::filesystem::path(FAIRWAY_SOURCE_DIR "/assets"));
}

}  // namespace
}  // namespace runtime::testing
