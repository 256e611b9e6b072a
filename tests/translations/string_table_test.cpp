// The string tables the build makes from po/: the player's locale picks one, a label shows its text in it, and
// anything missing or broken falls back to the game's English.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/core/assets.h"
#include "runtime/ui/string_table.h"

namespace runtime::testing {
namespace {

// The tests drive StringTable through its static functions, so the chosen language is state that
// outlives a test. The fixture points Assets at the tables in the build directory before each test
// and switches back to English after it, so a test may end in whatever language it likes.
class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override { Assets::SetRoots({std::string(FAIRWAY_BINARY_DIR) + "/assets"}); }
  void TearDown() override { ASSERT_TRUE(StringTable::Use("en")); }
};

TEST_F(StringTableTest, ShipsFiveLanguagesAfterEnglishEachNamedInItself) {
  const std::vector<StringTable::Language>& languages = StringTable::Languages();
  std::vector<std::string> names;
  for (const auto& language : languages) names.push_back(language.code + "=" + language.name);
  // The whole list is compared in order, so adding, renaming or reordering a language means
  // changing this line too.
  EXPECT_EQ(names, (std::vector<std::string>{"en=English", "de=Deutsch", "fr=Français", "es=Español",
                                             "pt_BR=Português (Brasil)", "ru=Русский"}));
  for (const auto& language : languages) {
    SCOPED_TRACE(language.code);
    EXPECT_TRUE(StringTable::Use(language.code));
    EXPECT_EQ(StringTable::Code(), language.code);
  }
}

TEST_F(StringTableTest, MatchPicksTheFirstLocaleWithATableByRegionThenLanguage) {
  struct Case {
    std::vector<std::string> locales;
    const char* code;
  };
  // An encoding or @ suffix does not hinder a match, and pt_PT takes pt_BR because the language
  // agrees. Locales are tried in order: ja_JP has no table, so ru_RU decides, while en_GB already
  // counts as a match and de_DE is not reached.
  const std::array<Case, 9> cases{{
      {{"de_DE.UTF-8"}, "de"},
      {{"de_AT"}, "de"},
      {{"pt-BR"}, "pt_BR"},
      {{"pt_PT"}, "pt_BR"},
      {{"fr_CA@euro"}, "fr"},
      {{"ja_JP", "ru_RU"}, "ru"},
      {{"en_GB", "de_DE"}, "en"},
      {{"C"}, "en"},
      {{}, "en"},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.locales.empty() ? std::string("none") : each.locales.front());
    EXPECT_EQ(StringTable::Match(each.locales), each.code);
  }
}

TEST_F(StringTableTest, TranslatesKnownTextsAndLeavesTheRestInEnglish) {
  ASSERT_TRUE(StringTable::Use("de"));
  EXPECT_EQ(StringTable::Translate("PLAY"), "SPIELEN");
  EXPECT_EQ(StringTable::Translate("Collect {0} coins"), "Sammle {0} Münzen");
  EXPECT_EQ(StringTable::Translate("A label added after the translation"), "A label added after the translation");
  ASSERT_TRUE(StringTable::Use("en"));
  EXPECT_EQ(StringTable::Translate("PLAY"), "PLAY");
}

TEST_F(StringTableTest, EverySwitchTellsLabelsToLayOutAgain) {
  const uint32_t before = StringTable::Generation();
  ASSERT_TRUE(StringTable::Use("ru"));
  // Taken after the switch to Russian, so the last check shows that going back to English changes
  // the number as well.
  const uint32_t russian = StringTable::Generation();
  EXPECT_NE(russian, before);
  ASSERT_TRUE(StringTable::Use("en"));
  EXPECT_NE(StringTable::Generation(), russian);
}

TEST_F(StringTableTest, AMissingBrokenOrUnlistedTableLeavesEnglishAndSaysWhy) {
  struct Case {
    const char* json;
    bool ok;
  };
  // Only the first has an object under "strings"; the others have an array there, are not JSON, or
  // have an array at the top.
  const std::array<Case, 4> cases{{
      {R"({"strings": {"PLAY": "JOUER", "NEXT": ""}})", true},
      {R"({"strings": ["PLAY"]})", false},
      {"not json", false},
      {R"([1, 2])", false},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.json);
    const Result used = StringTable::UseText("fr", each.json, "test.json");
    EXPECT_EQ(used.ok(), each.ok);
    // The first case leaves "fr" in use, so the second also shows that a failed load drops the
    // current language rather than keeping it.
    EXPECT_EQ(StringTable::Code(), each.ok ? "fr" : "en");
    EXPECT_EQ(StringTable::Translate("PLAY"), each.ok ? "JOUER" : "PLAY");
    // An entry still to be written shows the English.
    EXPECT_EQ(StringTable::Translate("NEXT"), "NEXT");
  }
  for (const char* code : {"xx", "../scenes/Game", "de/../../settings"}) {
    SCOPED_TRACE(code);
    // Starting from German makes the final "en" a result of the failed call, not a leftover.
    ASSERT_TRUE(StringTable::Use("de"));
    const Result missing = StringTable::Use(code);
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("No " + std::string(code) + " translation"), std::string::npos) << missing.error;
    EXPECT_EQ(StringTable::Code(), "en");
  }
}

}  // namespace
}  // namespace runtime::testing
