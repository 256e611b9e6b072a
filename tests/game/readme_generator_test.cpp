// The README generator on fixture projects in temporary folders: the page it writes and where it refuses to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/docs_tools/development_log_writer.h"
#include "game/docs_tools/readme_generator.h"
#include "game/docs_tools/readme_project.h"
#include "runtime/platform/text_file.h"
#include "tests/game/readme_fixture.h"

namespace game::testing {

namespace {

// Runs the README tools on a fixture project written afresh into a temporary folder, and checks
// their text helpers against tables of inputs. ReadmeProject::Load gathers the sources from the
// project folder; ReadmeGenerator::Build turns them into the page as text, and WriteReadme puts
// that page into README.md. The development log test changes credits.json through
// DevelopmentLogWriter and loads the project again to see the effect. A load can fail and then
// carries an error text, so each test asserts the result before it uses the sources. The table
// tests touch no folder.
class ReadmeGeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side out of each other's folder. Tests
    // within one process share the path, one after the other.
    root_ = std::filesystem::temp_directory_path() / ("fairway-readme-" + std::to_string(::getpid()));
    // Clears what a run that never reached TearDown may have left under the same process id. A
    // missing folder is no error for remove_all.
    std::filesystem::remove_all(root_);
    project_ = root_ / "my-first-game";
    // The fixture comes without a README.md, so a test that wants one replaced has to write it
    // first.
    WriteFixtureProject(project_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::filesystem::path root_;
  std::filesystem::path project_;
};

TEST_F(ReadmeGeneratorTest, ReadmeGenerator_RebuildsTheFixtureReadmeExactly) {
  // WriteReadme refuses a project that has no page, so an old one is put there. Its text shares
  // nothing with the expected page, and the comparison below covers the whole file, so any
  // leftover would show.
  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project_ / "README.md").string(), "old text, replaced whole\n"));
  // Loaded with a trailing slash here and without one in the other tests, so both spellings of the
  // folder have to work.
  auto sources = ReadmeProject::Load(project_.string() + "/");
  ASSERT_TRUE(sources) << sources.error;
  // Load by itself leads to a heading without a link, so the address is filled in by hand before
  // the page is written.
  sources->wikiAddress = "https://wiki.example/zelkin/wiki/";
  const runtime::Result written = ReadmeGenerator::WriteReadme(project_.string(), *sources);
  ASSERT_TRUE(written) << written.error;
  // A file that cannot be read turns up as "<missing>" in the failure text.
  EXPECT_EQ(runtime::TextFile::Read((project_ / "README.md").string()).value_or("<missing>"), kFixtureReadme);
}

TEST_F(ReadmeGeneratorTest, ReadmeGenerator_WritesNothingWhereNoReadmeIs) {
  auto sources = ReadmeProject::Load(project_.string());
  ASSERT_TRUE(sources) << sources.error;
  const runtime::Result written = ReadmeGenerator::WriteReadme(project_.string(), *sources);
  EXPECT_FALSE(written);
  EXPECT_NE(written.error.find("no README.md"), std::string::npos) << written.error;
  // Checked apart from the result, since a call could report failure and still leave a file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(project_ / "README.md"));
}

TEST_F(ReadmeGeneratorTest, ReadmeProject_BrokenCreditsAreNamed) {
  // The text is valid JSON and only the licence name is unknown, so the failure has to come from
  // reading the value, not from parsing. The error must then name both the file and the list,
  // which is what someone needs to find the entry.
  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project_ / "assets" / "data" / "credits.json").string(),
                                             R"({"FontAssetList": [{"License": "NoSuchLicence"}]})"));
  const auto sources = ReadmeProject::Load(project_.string());
  ASSERT_FALSE(sources);
  EXPECT_NE(sources.error.find("credits.json"), std::string::npos) << sources.error;
  EXPECT_NE(sources.error.find("FontAssetList"), std::string::npos) << sources.error;
}

TEST_F(ReadmeGeneratorTest, ReadmeProject_WithoutASceneHasNoStoreLinks) {
  // A missing scene is not a load error: the sources still load, and what would come from the
  // scene stays empty.
  std::filesystem::remove(project_ / "assets" / "scenes" / "Game.json");
  const auto sources = ReadmeProject::Load(project_.string());
  ASSERT_TRUE(sources) << sources.error;
  const std::string text = ReadmeGenerator::Build(*sources);
  // The two labels stay on the page with nothing behind them, each ending in its space and a blank
  // line.
  EXPECT_NE(text.find("Android: \n\niOS: \n\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Corvane_Audio"), std::string::npos);
}

// Without the template wiki's address the heading is plain text, never a link to nowhere.
TEST_F(ReadmeGeneratorTest, ReadmeGenerator_WithoutAWikiAddressTheHeadingIsNoLink) {
  const auto sources = ReadmeProject::Load(project_.string());
  ASSERT_TRUE(sources) << sources.error;
  const std::string text = ReadmeGenerator::Build(*sources);
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(text.rfind("# Zelkin v1.0.1\n\n# My First Game\n", 0), 0u) << text;
  // Every inline Markdown link contains these two characters, so the check covers the whole page
  // and not just the heading.
  EXPECT_EQ(text.find("]("), std::string::npos) << text;
}

// A log line added from the command line joins today's entry, or starts it, and keeps everything else.
TEST_F(ReadmeGeneratorTest, DevelopmentLog_LinesJoinTheEntryOfTheirDay) {
  const std::string credits = (project_ / "assets" / "data" / "credits.json").string();
  const auto before = ReadmeProject::Load(project_.string());
  ASSERT_TRUE(before) << before.error;
  // The fixture may bring log entries of its own, so the count is compared with this one and not
  // with a fixed number.
  const size_t entries = before->credits.DevelopmentLogList.size();
  BitbucketDevelopmentLogData day;
  day.Month = BitbucketDevelopmentLogData::MonthType::March;
  day.Day = 3;
  day.Year = 2027;
  // The blank second item must be dropped: three lines go in over the two calls, and two are
  // expected in the entry.
  day.LogList = {"Spawner checks from the command line", "  "};
  ASSERT_TRUE(DevelopmentLogWriter::Add(credits, day));
  // The date in day is unchanged, so this line has to join the entry just made. The list grows by
  // one in all, not by two.
  day.LogList = {"A second line, the same day"};
  ASSERT_TRUE(DevelopmentLogWriter::Add(credits, day));
  const auto after = ReadmeProject::Load(project_.string());
  ASSERT_TRUE(after) << after.error;
  ASSERT_EQ(after->credits.DevelopmentLogList.size(), entries + 1) << "one entry for the day";
  // The entry of a new day goes to the end of the list.
  const BitbucketDevelopmentLogData& added = after->credits.DevelopmentLogList.back();
  EXPECT_EQ(added.Month, BitbucketDevelopmentLogData::MonthType::March);
  EXPECT_EQ(added.Day, 3);
  EXPECT_EQ(added.Year, 2027);
  EXPECT_EQ(added.LogList,
            (std::vector<std::string>{"Spawner checks from the command line", "A second line, the same day"}));
  // The log shares its file with the asset credits, so adding a line must carry those over.
  EXPECT_EQ(after->credits.FontAssetList.size(), before->credits.FontAssetList.size()) << "the credits stay";
  EXPECT_NE(ReadmeGenerator::Build(*after).find("March 3, 2027\n\n- Spawner checks from the command line\n"),
            std::string::npos);

  // Once the blank lines are dropped nothing is left, and that counts as a failure.
  day.LogList = {" ", ""};
  EXPECT_FALSE(DevelopmentLogWriter::Add(credits, day)) << "nothing to add";
  EXPECT_FALSE(DevelopmentLogWriter::Add((project_ / "missing.json").string(), BitbucketDevelopmentLogData::Today()));
}

// The name comes from the folder just above the last part of the path: it is split at the hyphens
// and each word gets a capital.
TEST(ReadmeText, ReadmeGenerator_GameNameFromTheDataPath) {
  struct Case {
    const char* dataPath;
    const char* name;
  };
  // "games/NASA-rover/assets" gives the folder "NASA-rover", whose all-capital word is kept, so
  // "NASA Rover". Mixed case is lowered first, so "mIxEd" becomes "Mixed", and an apostrophe
  // starts no new word. The last three paths have no named folder above the last part and give an
  // empty name.
  const std::array<Case, 7> cases = {{{"/home/dev/my-first-game/assets", "My First Game"},
                                      {"games/NASA-rover/assets", "NASA Rover"},
                                      {"x/mIxEd-case/assets", "Mixed Case"},
                                      {"x/o'neil-golf/assets", "O'neil Golf"},
                                      {"assets", ""},
                                      {"", ""},
                                      {"/assets", ""}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.dataPath);
    EXPECT_EQ(ReadmeGenerator::GameName(each.dataPath), each.name);
  }
}

TEST(ReadmeText, ReadmeGenerator_LicenceTexts) {
  using License = BitbucketAssetData::LicenseType;
  struct Case {
    int32_t license;
    const char* text;
  };
  // The licences are given as plain numbers and cast below, so this table also pins the value of
  // each enumerator. Reordering the enum would fail here. 0 and the unknown 99 give an empty text.
  const std::array<Case, 19> cases = {{{0, ""},
                                       {1, "Adobe Stock Enterprise License Agreement"},
                                       {2, "Apache License 2.0"},
                                       {3, "Creative Commons Attribution 3.0 Unported License"},
                                       {4, "Creative Commons Attribution 4.0 International Public License"},
                                       {5, "Creative Commons CC0 1.0 Universal License"},
                                       {6, "Creative Commons License Attribution-NoDerivs 3.0"},
                                       {7, "DL Sounds EULA"},
                                       {8, "Font Awesome Free Commercial License"},
                                       {9, "1001Fonts Free for Commercial Use License"},
                                       {10, "Game Developer Studio Standard License"},
                                       {11, "GameDevMarket Pro License"},
                                       {12, "K-Type Commercial License"},
                                       {13, "SF Pro Font License"},
                                       {14, "SIL Open Font License (OFL)"},
                                       {15, "ShutterStock License Agreement"},
                                       {16, "Asset Store Terms of Service and EULA"},
                                       {17, "the entry's own"},
                                       {99, ""}}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.license);
    // The same custom text is passed for every row, which shows that 17 alone uses it and the
    // others ignore it.
    EXPECT_EQ(ReadmeGenerator::LicenseEnumToLicenseName(static_cast<License>(each.license), "the entry's own"),
              each.text);
  }
  EXPECT_EQ(ReadmeGenerator::YearEnumToYearText(2026), "2026");
}

TEST(ReadmeText, ReadmeGenerator_SoundCreditsMatchWholeNames) {
  struct Case {
    const char* clip;
    const char* row;  // null: no credit row
    // Picks which of two licences the row must name; it has no meaning when row is null.
    bool publicDomain;
  };
  // A credited name must stand alone in the clip name. Spaces around it are fine, as in "sfx ...
  // v2", but "ButtonClick100" must not match through the "ButtonClick10" or "ButtonClick1" it
  // begins with, and "my_" in front joins on to the name and spoils the match.
  const std::array<Case, 9> cases = {{
      {"Corvane_Audio_SoundEffect_ButtonClick10", "Corvane_Audio_SoundEffect_ButtonClick10", false},
      {"Corvane_Audio_SoundEffect_ButtonClick1", "Corvane_Audio_SoundEffect_ButtonClick1", false},
      {"sfx Corvane_Audio_SoundEffect_MissionComplete2 v2", "Corvane_Audio_SoundEffect_MissionComplete2", true},
      {"Corvane_Audio_SoundEffect_MissionComplete4", "Corvane_Audio_SoundEffect_MissionComplete4", false},
      {"Corvane_Audio_SoundEffect_MissionClaim5", "Corvane_Audio_SoundEffect_MissionClaim5", true},
      {"Corvane_Audio_SoundEffect_MissionClaim4", "Corvane_Audio_SoundEffect_MissionClaim4", false},
      {"Corvane_Audio_SoundEffect_ButtonClick100", nullptr, false},
      {"my_Corvane_Audio_SoundEffect_ButtonClick2", nullptr, false},
      {"button_click", nullptr, false},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.clip);
    const std::string row = ReadmeGenerator::SoundCreditRow(each.clip);
    if (each.row == nullptr) {
      EXPECT_EQ(row, "");
      // Leaves before the expected text is put together, because adding a null pointer to a
      // std::string is undefined.
      continue;
    }
    const char* licence = each.publicDomain ? "Creative Commons CC0 1.0 Universal License"
                                            : "Creative Commons Attribution 3.0 Unported License";
    EXPECT_EQ(row, std::string("| ") + each.row + " |  | " + licence + " | \n");
  }
}

}  // namespace
}  // namespace game::testing
