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

// Runs the readme tool on a fixture project that is written anew for each test and removed
// afterwards. The folder's name holds only the process id, so SetUp clears it first and tests run
// in one process cannot see each other's files. The fixture must bring no README.md, since the
// second test relies on its absence.
class ReadmeTool : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("fairway_readme_e2e_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    project_ = root_ / "my-first-game";
    WriteFixtureProject(project_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  ProcessResult Run() {
    return RunProcess(std::string(FAIRWAY_README_BINARY) + " --project " + project_.string() +
                      " --set readme.wiki_url=https://wiki.example/zelkin/wiki/ 2>&1");
  }

  std::filesystem::path root_;
  std::filesystem::path project_;
};

TEST_F(ReadmeTool, ReadmeTool_RebuildsTheFixtureReadme) {
  // The tool rewrites only a README that exists, so one is put there first; its stale text must be
  // gone from the exact comparison below.
  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project_ / "README.md").string(), "# stale\n"));
  const ProcessResult result = Run();
  ASSERT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(runtime::TextFile::Read((project_ / "README.md").string()).value_or("<missing>"), kFixtureReadme);
}

TEST_F(ReadmeTool, ReadmeTool_WithoutAReadmeWritesNothing) {
  const ProcessResult result = Run();
  EXPECT_EQ(result.status, 1) << result.output;
  EXPECT_NE(result.output.find("no README.md"), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(project_ / "README.md"));
  // A missing argument gives 2, apart from the 1 for a project without a README.
  EXPECT_EQ(RunProcess(std::string(FAIRWAY_README_BINARY) + " 2>&1").status, 2) << "no project named";
}

}  // namespace
}  // namespace game::testing
