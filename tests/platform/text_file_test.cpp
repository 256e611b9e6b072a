// Files in the data folder: owner-only modes, appends, and replacing writes that survive a killed writer.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "runtime/core/log.h"
#include "runtime/platform/data_folder.h"
#include "runtime/platform/settings.h"
#include "runtime/platform/text_file.h"

namespace runtime::testing {
namespace {

// Runs file writes, appends and folder set-up against a real folder on disk, made fresh by SetUp
// and removed with its contents by TearDown. A replacing write is judged from outside: by the
// target's content and mode, by what else lies in the folder, and by what a reader finds after the
// writing process is killed. CountingDraw, fed by drawCount, makes the temporary names predictable
// for the link test; Version and IsWholeVersion make a torn file recognisable for the kill test.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/fairway-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // The mask drops the file type bits, so the result compares directly with 0600 or 0700. A failed
  // stat is recorded and yields 0, as info starts zeroed.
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
  // The fallback text tells a failed read from an empty file, which matters below where "" is the
  // right answer.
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

// The temporary name is built without the heap up to the system's path limit; a longer one still reaches the
// system, which refuses it, so the write fails with its usual message instead of cutting the name short.
TEST_F(TextFileTest, TextFile_PathsUpToTheSystemLimitAreWrittenAndLongerOnesFail) {
  struct Case {
    const char* name;
    size_t pathLength;
    bool writes;
  };
  // The temporary name is the target's and 22 more characters (".fairway-tmp-", "-" and the 8 drawn ones).
  constexpr size_t kTemporaryExtra = 22;
  const std::array<Case, 3> cases{{
      {"temporary name one short of the limit", PATH_MAX - 1 - kTemporaryExtra, true},
      {"temporary name at the limit", PATH_MAX - kTemporaryExtra, false},
      {"target past the limit", PATH_MAX + 20, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string folder = folder_ + "/" + std::to_string(c.pathLength);
    while (c.pathLength - folder.size() > 200) folder += "/" + std::string(150, 'd');
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + std::string(c.pathLength - folder.size() - 1, 'f');
    ASSERT_EQ(path.size(), c.pathLength);
    const Result written = TextFile::WriteAtomic(path, "long");
    EXPECT_EQ(static_cast<bool>(written), c.writes) << written.error;
    if (c.writes) {
      EXPECT_EQ(TextFile::Read(path).value_or("<missing>"), "long");
      EXPECT_EQ(ModeOf(path), 0600u);
    } else {
      EXPECT_NE(written.error.find("cannot create a temporary file beside"), std::string::npos) << written.error;
      EXPECT_NE(written.error.find(std::strerror(ENAMETOOLONG)), std::string::npos) << written.error;
    }
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, c.writes ? 1 : 0) << "nothing but the target is left in the folder";
  }
}

// A known sequence of temporary names, so links can be planted at every name a write may pick.
int drawCount = 0;
// The count goes up after use, so a reset to 0 makes the next name 00000000.
std::string CountingDraw() { return fmt::format("{:08d}", drawCount++); }

TEST_F(TextFileTest, TextFile_LinksPlantedAtTheTemporaryNamesLeaveTheirTargetsAlone) {
  const std::string save = folder_ + "/GameData.dat";
  const std::string victim = folder_ + "/victim";
  ASSERT_TRUE(TextFile::WriteAtomic(save, "old"));
  ASSERT_TRUE(TextFile::WriteAtomic(victim, "precious"));
  const TextFile::NameDraw random = TextFile::SetTemporaryNameDraw(&CountingDraw);
  const auto plant = [&](int draws) {
    for (int i = 0; i < draws; ++i) {
      std::filesystem::create_symlink(victim, fmt::format("{}/.fairway-tmp-GameData.dat-{:08d}", folder_, i));
    }
  };

  // Some names taken: the write moves on to a free one.
  drawCount = 0;
  plant(5);
  EXPECT_TRUE(TextFile::WriteAtomic(save, "new"));
  EXPECT_EQ(*TextFile::Read(save), "new");
  EXPECT_EQ(*TextFile::Read(victim), "precious");
  EXPECT_TRUE(std::filesystem::is_symlink(fmt::format("{}/.fairway-tmp-GameData.dat-{:08d}", folder_, 4)));

  // Every name taken: the write fails and touches nothing.
  EXPECT_EQ(TextFile::RemoveTemporaries(folder_), 5);
  drawCount = 0;
  plant(100);
  const Result refused = TextFile::WriteAtomic(save, "newer");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find("cannot create a temporary file"), std::string::npos) << refused.error;
  EXPECT_EQ(*TextFile::Read(save), "new");
  EXPECT_EQ(*TextFile::Read(victim), "precious");
  TextFile::SetTemporaryNameDraw(random);

  // A save file that is itself a link is read through, and the write replaces the link, not its target.
  EXPECT_EQ(TextFile::RemoveTemporaries(folder_), 100);
  std::filesystem::remove(save);
  std::filesystem::create_symlink(victim, save);
  EXPECT_EQ(*TextFile::Read(save), "precious");
  EXPECT_TRUE(TextFile::WriteAtomic(save, "newest"));
  EXPECT_FALSE(std::filesystem::is_symlink(save));
  EXPECT_EQ(*TextFile::Read(save), "newest");
  EXPECT_EQ(*TextFile::Read(victim), "precious");
}

TEST_F(TextFileTest, DataFolder_OpeningClearsWhatKilledSavesLeft) {
  const std::string data = folder_ + "/data";
  ASSERT_TRUE(TextFile::MakeFolder(data));
  // Only the writer's own prefix marks a leftover: files of the player's that merely look temporary stay.
  const std::array<std::pair<const char*, bool>, 10> names{{
      {".fairway-tmp-GameData.dat-a1b2c3d4", true},
      {".fairway-tmp-Debug.dat-0000zzzz", true},
      {"GameData.dat.tmp-a1b2c3d4", false},
      {"GameData.dat.tmp4242", false},
      {"photo.jpg.tmp-12345678", false},
      {"GameData.dat", false},
      {"GameData.dat.bad-20261224-201530", false},
      {".fairway-tmp-GameData.dat-short", false},
      {"notes.tmp", false},
      {"Debug.dat", false},
  }};
  for (const auto& [name, leftover] : names) {
    ASSERT_TRUE(TextFile::WriteAtomic(data + "/" + name, "x"));
    EXPECT_EQ(TextFile::IsTemporaryName(name), leftover) << name;
  }
  std::filesystem::create_directory(data + "/.fairway-tmp-Folder-abcdefgh");  // only files and links are removed
  const DataFolder folder(data);
  ASSERT_TRUE(folder.Usable());
  for (const auto& [name, leftover] : names) EXPECT_NE(TextFile::Exists(data + "/" + name), leftover) << name;
  EXPECT_TRUE(std::filesystem::is_directory(data + "/.fairway-tmp-Folder-abcdefgh"));
}

TEST_F(TextFileTest, DataFolder_OthersMayWriteGetsOneWarning) {
  int warnings = 0;
  // Added before either folder is opened, so a warning about the owner-only one would be counted
  // too. It captures a local by reference and must not outlive the test.
  const int32_t token = Log::AddListener([&](const std::string& text, const std::string&, Log::Level level) {
    if (level == Log::Level::Warning && text.find("can be written by other users") != std::string::npos) ++warnings;
  });
  const DataFolder own(folder_ + "/own");
  EXPECT_EQ(warnings, 0);
  ASSERT_TRUE(TextFile::MakeFolder(folder_ + "/shared"));
  std::filesystem::permissions(folder_ + "/shared", std::filesystem::perms::all);
  const DataFolder shared(folder_ + "/shared");
  EXPECT_TRUE(shared.Usable());
  EXPECT_EQ(warnings, 1);
  Log::RemoveListener(token);
}

// One game per data folder: a folder another game holds is not used (and its temporary files, perhaps mid-write,
// are left alone); once it lets go the folder is usable again. Inside one process every opening shares the lock.
TEST_F(TextFileTest, DataFolder_AFolderAnotherGameHoldsIsNotUsed) {
  const std::string data = folder_ + "/data";
  ASSERT_TRUE(TextFile::MakeFolder(data));
  const std::string leftover = data + "/.fairway-tmp-GameData.dat-a1b2c3d4";
  ASSERT_TRUE(TextFile::WriteAtomic(leftover, "being written"));
  // Another game: a lock on a description of its own, as a second process holds it.
  const int other = ::open((data + "/" + std::string(DataFolder::kLockFileName)).c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  {
    const DataFolder held(data);
    EXPECT_TRUE(held.InUse());
    EXPECT_FALSE(held.Usable());
    EXPECT_TRUE(TextFile::Exists(leftover));
  }
  ::close(other);
  const DataFolder first(data);
  const DataFolder second(data);
  EXPECT_FALSE(first.InUse());
  EXPECT_TRUE(first.Usable());
  EXPECT_FALSE(second.InUse());
  EXPECT_TRUE(second.Usable());
  EXPECT_FALSE(TextFile::Exists(leftover));
}

// Without a preference folder or a home the game keeps nothing, and never falls back to the working folder.
TEST_F(TextFileTest, DataFolder_NoHomeMeansNoFolderNeverTheWorkingOne) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  ::unsetenv("HOME");
  ::unsetenv("XDG_DATA_HOME");
  std::vector<std::string> errors;
  const int32_t token = Log::AddListener([&](const std::string& text, const std::string&, Log::Level level) {
    if (level == Log::Level::Error) errors.push_back(text);
  });
  const DataFolder folder = DataFolder::FromSettings(Settings());
  Log::RemoveListener(token);
  if (home != nullptr) ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_FALSE(folder.Usable());
  EXPECT_EQ(folder.Path(), "");
  EXPECT_EQ(folder.File("GameData.dat"), "");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("No folder for the save"), std::string::npos) << errors[0];
  EXPECT_FALSE(TextFile::WriteAtomic(folder.File("GameData.dat"), "x"));
}

// Each version is one repeated 8-digit number, so a torn file shows as mixed numbers or a wrong length.
std::string Version(int number) {
  std::string text;
  const std::string digits = fmt::format("{:08d}", number);
  for (int i = 0; i < 4096; ++i) text += digits;
  return text;
}

// A whole version is 8 x 4096 = 32768 bytes, so an empty or cut file fails on length. Then each
// later group of eight is compared with the first, and a mix of two versions fails too.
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
      // The child never leaves this loop, so it cannot go on to run the rest of the test or
      // TearDown on the shared folder. Numbers start apart in each round, at 300001 in round 3.
      for (int number = round * 100000 + 1;; ++number) (void)TextFile::WriteAtomic(path, Version(number));
    }
    usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(1000, 25000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone means no write is still under way when the file is read, and
    // no zombie stays behind.
    waitpid(child, &status, 0);
    const auto text = TextFile::Read(path);
    ASSERT_TRUE(text) << text.error;
    EXPECT_TRUE(IsWholeVersion(*text)) << "size " << text->size();
    seen.insert(text->substr(0, 8));
  }
  // Version 0 is there from the start, so a second number proves that at least one child finished
  // a write.
  EXPECT_GT(seen.size(), 1u) << "the writer never got a version out";
}

}  // namespace
}  // namespace runtime::testing
