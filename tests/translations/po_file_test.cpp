// The build's .po reader: what translators' tools write is read back exactly, and a translation that loses a
// placeholder or a colour tag is refused before it can reach the screen.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "po_file.h"

namespace po::testing {
namespace {

// Each test hands literal text to Parse, or a hand-built Entry to CheckMarkup, and compares the
// answer. Both answer with a string that is empty on success and otherwise holds the complaint;
// Parse puts what it read into the File passed to it.
TEST(PoFile_Parse, ReadsHeaderEntriesEscapesAndFlags) {
  // C++ removes one level of escaping, so the parser still receives \" and \n as two characters
  // each and has to decode them itself.
  const std::string text =
      "# a comment\n"
      "msgid \"\"\n"
      "msgstr \"\"\n"
      "\"Language: de\\n\"\n"
      "\"X-Language-Name: Deutsch\\n\"\n"
      "\n"
      "#. Main menu\n"
      "msgid \"PLAY\"\n"
      "msgstr \"SPIELEN\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"Say \\\"hi\\\"\"\n"
      "msgstr \"\"\n"
      "\"Sag \\\"hallo\\\"\\n\"\n"
      "\"zweite Zeile\"\n";
  File file;
  ASSERT_EQ(Parse(text, file), "");
  EXPECT_EQ(file.header["Language"], "de");
  EXPECT_EQ(file.header["X-Language-Name"], "Deutsch");
  // Three msgid blocks give two entries: the one with the empty msgid goes to the header map
  // instead.
  ASSERT_EQ(file.entries.size(), 2u);
  EXPECT_EQ(file.entries[0].msgid, "PLAY");
  EXPECT_EQ(file.entries[0].msgstr, "SPIELEN");
  EXPECT_FALSE(file.entries[0].fuzzy);
  EXPECT_EQ(file.entries[1].msgid, "Say \"hi\"");
  // The quoted lines after an empty msgstr are joined with nothing between them; the line break
  // here comes from the \n escape.
  EXPECT_EQ(file.entries[1].msgstr, "Sag \"hallo\"\nzweite Zeile");
  EXPECT_TRUE(file.entries[1].fuzzy) << "a fuzzy entry is still to be checked and must not be shown";
}

TEST(PoFile_Parse, RefusesWhatTheGameCannotUseAndNamesTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::array<Case, 4> cases{{
      {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n",
       "line 2: plural forms and contexts are not used by the game"},
      {"msgid \"a\"\n", "line 1: an entry needs both msgid and msgstr"},
      {"msgid \"a\nmsgstr \"b\"\n", "line 1: expected a quoted text after msgid"},
      {"msgid \"a\"\nmsgstr \"b\"\nbogus\n", "line 3: not a line of a .po file"},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    File file;
    EXPECT_EQ(Parse(each.text, file), each.error);
  }
}

TEST(PoFile_CheckMarkup, KeepsTagsAndSlotsButLetsSlotsMoveOrGo) {
  struct Case {
    const char* english;
    const char* translated;
    bool accepted;
  };
  // Leaving out {0} passes, but {1} fails where the English has only {0}, and so does dropping the
  // colour tag pair.
  const std::array<Case, 6> cases{{
      {"Collect {0} coins", "Sammle {0} Münzen", true},
      {"Collect {0} coins", "Собери монеты: {0}", true},
      {"Collect {0} coins", "Sammle Münzen", true},
      {"View this ad to receive <#{0}>{1} {2}s</color>?", "Video ansehen und <#{0}>{1} Münzen</color> bekommen?", true},
      {"Would you like to <#{0}>exit the game</color>?", "Möchtest du das Spiel beenden?", false},
      {"Collect {0} coins", "Sammle {1} Münzen", false},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.translated);
    Entry entry;
    entry.msgid = each.english;
    entry.msgstr = each.translated;
    EXPECT_EQ(CheckMarkup(entry).empty(), each.accepted);
  }
}

}  // namespace
}  // namespace po::testing
