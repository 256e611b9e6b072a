// Files in the data folder: owner-only modes, appends, and replacing writes that survive a killed writer.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "runtime/platform/data_folder.h"
#include "runtime/platform/text_file.h"

namespace runtime::testing {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/fairway-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  static mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
  }

  std::string folder_;
};

TEST_F(TextFileTest, TextFile_WritesReadsAndAppendsOwnerOnly) {
  const std::string path = folder_ + "/Debug.dat";
  EXPECT_FALSE(TextFile::Exists(path));
  const auto missing = TextFile::Read(path);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find(path), std::string::npos);
  ASSERT_TRUE(TextFile::Append(path, "one\n"));
  ASSERT_TRUE(TextFile::Append(path, "two\n"));
  EXPECT_EQ(TextFile::Read(path).value_or("<missing>"), "one\ntwo\n");
  EXPECT_EQ(ModeOf(path), 0600u);

  const std::string save = folder_ + "/GameData.dat";
  ASSERT_TRUE(TextFile::WriteAtomic(save, "first"));
  ASSERT_TRUE(TextFile::WriteAtomic(save, std::string(100000, 'x')));
  EXPECT_EQ(TextFile::Read(save).value_or("<missing>"), std::string(100000, 'x'));
  EXPECT_EQ(ModeOf(save), 0600u);
  ASSERT_TRUE(TextFile::WriteAtomic(save, ""));
  EXPECT_EQ(TextFile::Read(save).value_or("<missing>"), "");
  // No temporary file is left beside the target.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder_)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(TextFileTest, TextFile_WriteIntoMissingFolderFailsWithAMessage) {
  const runtime::Result written = TextFile::WriteAtomic(folder_ + "/missing/GameData.dat", "x");
  EXPECT_FALSE(written);
  EXPECT_FALSE(written.error.empty());
}

TEST_F(TextFileTest, TextFile_DataFolderIsCreatedOwnerOnlyWithoutTrailingSeparator) {
  const DataFolder folder(folder_ + "/nested/data//");
  EXPECT_TRUE(folder.Usable());
  EXPECT_EQ(folder.Path(), folder_ + "/nested/data");
  EXPECT_EQ(folder.File("GameData.dat"), folder_ + "/nested/data/GameData.dat");
  EXPECT_EQ(ModeOf(folder.Path()), 0700u);
}

// Each version is one repeated 8-digit number, so a torn file shows as mixed numbers or a wrong length.
std::string Version(int number) {
  std::string text;
  const std::string digits = fmt::format("{:08d}", number);
  for (int i = 0; i < 4096; ++i) text += digits;
  return text;
}

bool IsWholeVersion(const std::string& text) {
  if (text.size() != 8 * 4096) return false;
  for (size_t i = 8; i < text.size(); i += 8) {
    if (text.compare(i, 8, text, 0, 8) != 0) return false;
  }
  return true;
}

TEST_F(TextFileTest, TextFile_KilledWriterLeavesOneWholeVersion) {
  const std::string path = folder_ + "/GameData.dat";
  ASSERT_TRUE(TextFile::WriteAtomic(path, Version(0)));
  std::mt19937 random(12345);
  std::set<std::string> seen;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int number = round * 100000 + 1;; ++number) (void)TextFile::WriteAtomic(path, Version(number));
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(1000, 25000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const auto text = TextFile::Read(path);
    ASSERT_TRUE(text) << text.error;
    EXPECT_TRUE(IsWholeVersion(*text)) << "size " << text->size();
    seen.insert(text->substr(0, 8));
  }
  EXPECT_GT(seen.size(), 1u) << "the writer never got a version out";
}

}  // namespace
}  // namespace runtime::testing
