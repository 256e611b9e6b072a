// fairway-readme run as a designer runs it: it rewrites a fixture project's README and leaves alone a project
// that has none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/game/readme_fixture.h"
#include "tests/support/run_process.h"

namespace game::testing {
namespace {

// Each test gets a new fixture project in a temporary folder, starts the tool as a separate
// process and checks its exit status, its output and the files left behind. The fixture comes
// without a README, so a test that needs one writes a stale one first.
class ReadmeTool : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders;
    // the removal below clears what an earlier process with the same id left.
    root_ = std::filesystem::temp_directory_path() / ("fairway_readme_e2e_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    project_ = root_ / "my-first-game";
    WriteFixtureProject(project_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  ProcessResult Run() {
    // 2>&1 folds stderr into the captured output, so the tests can search error messages too.
    return RunProcess(std::string(FAIRWAY_README_BINARY) + " --project " + project_.string() +
                      " --set readme.wiki_url=https://wiki.example/zelkin/wiki/ 2>&1");
  }

  std::filesystem::path root_;
  std::filesystem::path project_;
};

TEST_F(ReadmeTool, ReadmeTool_RebuildsTheFixtureReadme) {
  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project_ / "README.md").string(), "# stale\n"));
  const ProcessResult result = Run();
  ASSERT_EQ(result.status, 0) << result.output;
  // A missing file reads as "<missing>", so it fails the comparison instead of ending the test on
  // an empty optional.
  EXPECT_EQ(runtime::TextFile::Read((project_ / "README.md").string()).value_or("<missing>"), kFixtureReadme);
}

TEST_F(ReadmeTool, ReadmeTool_WithoutAReadmeWritesNothing) {
  const ProcessResult result = Run();
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("no README.md"), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(project_ / "README.md"));
  EXPECT_EQ(RunProcess(std::string(FAIRWAY_README_BINARY) + " 2>&1").status, 2) << "no project named";
}

TEST_F(ReadmeTool, ReadmeTool_AddsADevelopmentLogLineFromTheCommandLine) {
  // Run() is not used here because it sets the wiki address, and the last check needs a heading
  // without a link.
  const ProcessResult added = RunProcess(std::string(FAIRWAY_README_BINARY) + " --project " + project_.string() +
                                         " --add-log 'Checked the scene with the checking tool' 2>&1");
  EXPECT_EQ(added.status, 0) << added.output;
  const std::string credits =
      runtime::TextFile::Read((project_ / "assets" / "data" / "credits.json").string()).value_or("");
  EXPECT_NE(credits.find("Checked the scene with the checking tool"), std::string::npos) << credits;
  EXPECT_FALSE(std::filesystem::exists(project_ / "README.md")) << "no README is made where there was none";

  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project_ / "README.md").string(), "# stale\n"));
  const ProcessResult rewritten = RunProcess(std::string(FAIRWAY_README_BINARY) + " --project " + project_.string() +
                                             " --add-log 'And rebuilt the README' 2>&1");
  EXPECT_EQ(rewritten.status, 0) << rewritten.output;
  const std::string readme = runtime::TextFile::Read((project_ / "README.md").string()).value_or("");
  // The first line can only have come through credits.json, as no README existed when it was
  // added.
  EXPECT_NE(readme.find("- Checked the scene with the checking tool\n- And rebuilt the README\n"), std::string::npos)
      << readme;
  // rfind from position 0 matches only at the very start of the text.
  EXPECT_EQ(readme.rfind("# Zelkin v1.0.1\n", 0), 0u) << "no wiki address set, so no link";
}

}  // namespace
}  // namespace game::testing
