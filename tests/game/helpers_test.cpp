// The text cuts, white-space and colour helpers, list edits, and weighted choices under scripted draws.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "game/util/color_extension.h"
#include "game/util/list_extension.h"
#include "game/util/random_extension.h"
#include "game/util/string_extension.h"

namespace game::testing {
namespace {

// Hands out the listed draws in order and counts how many were taken.
class ScriptedDraws : public RandomSource {
 public:
  // The second list may be left out, so a test that scripts only float draws names just the first
  // one.
  explicit ScriptedDraws(std::vector<float> values, std::vector<int32_t> integers = {})
      : values_(values.begin(), values.end()), integers_(integers.begin(), integers.end()) {}
  // The count goes up before the empty check, so a draw past the end of the script is still
  // counted. Such a draw yields 0.5 instead of failing, which is why tests compare taken as well
  // as the result.
  float Value() override {
    ++taken;
    if (values_.empty()) return 0.5f;
    const float value = values_.front();
    values_.pop_front();
    return value;
  }
  // The upper bound is exclusive, and a scripted value at or above it is pulled down to max - 1: a
  // scripted 2 with max 2 gives 1. Values below min are passed through unchanged, and an exhausted
  // script gives min.
  int32_t Range(int32_t min, int32_t max) override {
    ++taken;
    if (integers_.empty()) return min;
    const int32_t value = integers_.front();
    integers_.pop_front();
    return value < max ? value : max - 1;
  }
  // Shared by both kinds of draw, so it is the total across Value and Range.
  int taken = 0;

 private:
  std::deque<float> values_;
  std::deque<int32_t> integers_;
};

// The cuts treat the separator differently. Those that remove what comes after keep it ("a-b-c"
// gives "a-" and "a-b-"), while those that remove what comes before drop it too ("b-c" and "c"). A
// separator that is absent, or whose match is at position 0, leaves the text whole.
TEST(StringExtension, StringExtension_CutsKeepTextWhenMissingOrAtTheStart) {
  using S = StringExtension;
  struct Case {
    const char* text;
    const char* input;
    const char* afterFirst;
    const char* beforeFirst;
    const char* afterLast;
    const char* beforeLast;
  };
  // The separator may be longer than one character: in "xHashyHash" the last match ends the text,
  // so cutting before it leaves an empty string. The row with ")" has two matches, so first and
  // last give different results.
  const std::array<Case, 5> cases{{
      {"a-b-c", "-", "a-", "b-c", "a-b-", "c"},
      {"-abc", "-", "-abc", "-abc", "-abc", "-abc"},
      {"abc", "-", "abc", "abc", "abc", "abc"},
      {"xHashyHash", "Hash", "xHash", "yHash", "xHashyHash", ""},
      {"f() at g() at h", ")", "f()", " at g() at h", "f() at g()", " at h"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(S::RemoveEverythingAfterFirst(c.text, c.input), c.afterFirst);
    EXPECT_EQ(S::RemoveEverythingBeforeFirst(c.text, c.input), c.beforeFirst);
    EXPECT_EQ(S::RemoveEverythingAfterLast(c.text, c.input), c.afterLast);
    EXPECT_EQ(S::RemoveEverythingBeforeLast(c.text, c.input), c.beforeLast);
  }
}

TEST(StringExtension, StringExtension_WhiteSpaceTruncateAndReverse) {
  using S = StringExtension;
  // The literal is split before "d" because a hex escape takes in every hex digit that follows,
  // and d is one. The two bytes C2 A0 are the UTF-8 form of the no-break space, which must go as a
  // whole.
  EXPECT_EQ(S::RemoveWhiteSpaces(" a \t b\n\r c\xC2\xA0"
                                 "d"),
            "abcd");
  EXPECT_EQ(S::ConvertMultipleSpacesToSingleSpace("a\tb  \n c"), "a b c");
  // Tab, newline and carriage return are dropped without a replacement, but the plain space stays.
  // The conversion above instead turns a whole run of mixed white space into one space.
  EXPECT_EQ(S::RemoveSpecialCharacters("a\tb \n\rc"), "ab c");
  // The index names the last character kept, so 2 keeps three characters. An index at or beyond
  // the last character returns the text unchanged.
  EXPECT_EQ(S::TruncateAfterIndex("abcdef", 2), "abc");
  EXPECT_EQ(S::TruncateAfterIndex("abcdef", 5), "abcdef");
  EXPECT_EQ(S::TruncateAfterIndex("abcdef", 9), "abcdef");
  EXPECT_EQ(S::TruncateAfterIndex("\xC3\xA9\xC3\xA9\xC3\xA9", 0), "\xC3\xA9") << "characters, not bytes";
  // Reversal goes by character: the two bytes of the accented letter keep their order, since
  // swapping them would make invalid UTF-8. The expected literal is split because b is a hex digit
  // as well.
  EXPECT_EQ(S::Reverse("ab\xC3\xA9"),
            "\xC3\xA9"
            "ba");
  EXPECT_TRUE(S::IsBlank(" \t\n"));
  EXPECT_FALSE(S::IsBlank(" x "));
  // FF can't occur in valid UTF-8. It is replaced by U+FFFD, whose encoding is EF BF BD, and the
  // valid text before it stays.
  EXPECT_EQ(S::RepairUtf8("ok\xFF"), "ok\xEF\xBF\xBD");
}

TEST(ColorExtension, ColorExtension_HexBothWays) {
  // Each channel is scaled by 255 and written as two digits: 0.84 gives 214.2, which rounds to
  // 214, or D6.
  EXPECT_EQ(ColorExtension::ColorToHex({1, 0.84f, 0, 1}), "FFD600FF");
  // 2 is clamped to FF and -1 to 00. 0.5 gives 127.5, which rounds up to 128, or 80; cutting off
  // the fraction would give 7F.
  EXPECT_EQ(ColorExtension::ColorToHex({2, -1, 0.5f, 0}), "FF008000") << "clamped and rounded";
  EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::Gold), "FFD700FF");
  EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::LightGoldenodYellow), "FAFAD2FF");
  EXPECT_EQ(ColorExtension::Aqua, ColorExtension::Cyan);
  EXPECT_EQ(ColorExtension::Fuchsia, ColorExtension::Magenta);
  struct Case {
    const char* text;
    const char* hex;
  };
  // The leading # is optional, a missing alpha means FF, and the short forms double each digit, so
  // "#f008" becomes FF000088. A wrong length, a non-hex letter or a # further in gives all zeros,
  // which is also the value of a fully transparent black.
  const std::array<Case, 7> cases{{{"#ECE058FF", "ECE058FF"},
                                   {"F95B5B", "F95B5BFF"},
                                   {"#f00", "FF0000FF"},
                                   {"#f008", "FF000088"},
                                   {"#12345", "00000000"},
                                   {"red", "00000000"},
                                   {"ab#ff0000", "00000000"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::HexToColor(c.text)), c.hex);
  }
  // The colour channels come in as 0 to 255 and are divided by 255, so 51 gives 0.2. Alpha is
  // already a fraction and passes through.
  const runtime::Color color = ColorExtension::RGBToColor(255, 0, 51, 0.5f);
  EXPECT_FLOAT_EQ(color.r, 1);
  EXPECT_FLOAT_EQ(color.b, 0.2f);
  EXPECT_FLOAT_EQ(color.a, 0.5f);
}

// Fitness selection scales its single draw by the sum of the weights: 0.5 of a total of 4 is 2,
// which the running sums 1, 2, 4 reach at index 1. A draw of 0 must pass over a leading weight of
// 0, and a draw of 1 that rounding carries past the sum must land on the last positive weight, not
// on a trailing 0.
TEST(RandomExtension, RandomExtension_WeightedChoicesFollowTheDraws) {
  struct Case {
    const char* name;
    std::vector<float> draws;
    std::vector<float> weights;
    int32_t (*choose)(std::span<const float>);
    int32_t expected;
    int drawsTaken;
  };
  // A single roll compares one draw with running sums and does not scale the weights: 0.4 passes
  // 0.2 and falls within 0.5, giving index 1, while 0.9 passes both and falls back to 0. Multiple
  // rolls start at the last weight and draw once per non-zero weight. With {0.5, 0, 0.5}, 0.9
  // misses index 2, index 1 costs no draw, and 0.3 hits index 0, so two draws are taken.
  const std::array<Case, 10> cases{{
      {"single roll past every weight", {0.9f}, {0.2f, 0.3f}, &RandomExtension::WeightedFloatsSingleRoll, 0, 1},
      {"single roll into the second", {0.4f}, {0.2f, 0.3f}, &RandomExtension::WeightedFloatsSingleRoll, 1, 1},
      {"multiple rolls from the last", {0.1f}, {0.5f, 0.5f}, &RandomExtension::WeightedFloatsMultipleRolls, 1, 1},
      {"multiple rolls skip zero weights",
       {0.9f, 0.3f},
       {0.5f, 0, 0.5f},
       &RandomExtension::WeightedFloatsMultipleRolls,
       0,
       2},
      {"multiple rolls miss everything",
       {0.9f, 0.9f},
       {0.5f, 0.5f},
       &RandomExtension::WeightedFloatsMultipleRolls,
       0,
       2},
      {"fitness proportionate", {0.5f}, {1, 1, 2}, &RandomExtension::FitnessProportionateSelection, 1, 1},
      {"fitness at the far end", {1.0f}, {1, 1, 2}, &RandomExtension::FitnessProportionateSelection, 2, 1},
      {"fitness with no weight", {0.7f}, {0, 0, 0}, &RandomExtension::FitnessProportionateSelection, 0, 1},
      {"fitness never draws a weight of 0", {0.0f}, {0, 1, 1}, &RandomExtension::FitnessProportionateSelection, 1, 1},
      {"fitness past the end by rounding",
       {1.0f},
       {0.1f, 0.7f, 0},
       &RandomExtension::FitnessProportionateSelection,
       1,
       1},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedDraws draws(c.draws);
    // Declared after draws, so it is destroyed first and does not outlive the source it refers to.
    // Both are made anew for each case, so the count starts at 0.
    Random::Override scripted(draws);
    EXPECT_EQ(c.choose(c.weights), c.expected);
    EXPECT_EQ(draws.taken, c.drawsTaken);
  }
}

TEST(RandomExtension, RandomExtension_BoolsTournamentsAndEnums) {
  {
    ScriptedDraws draws({});
    Random::Override scripted(draws);
    EXPECT_FALSE(RandomExtension::WeightedBool(0));
    EXPECT_EQ(draws.taken, 0) << "a weight of 0 draws nothing";
  }
  {
    // The comparison includes the weight itself: a draw of exactly 0.3 succeeds and 0.31 does not.
    // That is also why a weight of 1 holds for a draw of 1.
    ScriptedDraws draws({1.0f, 0.31f, 0.3f});
    Random::Override scripted(draws);
    EXPECT_TRUE(RandomExtension::WeightedBool(1));
    EXPECT_FALSE(RandomExtension::WeightedBool(0.3f));
    EXPECT_TRUE(RandomExtension::WeightedBool(0.3f));
  }
  {
    // Highest weight first; among equal weights the later position first; the last one when all are passed.
    const std::vector<float> weights{0.2f, 0.7f, 0.2f};
    // The order of play is index 1 (0.7), then 2, then 0. The low draw 0.1 passes index 1 over and
    // 0.9 accepts index 2.
    ScriptedDraws draws({0.1f, 0.9f});
    Random::Override scripted(draws);
    EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, 0.5f), 2);
    // Three low draws pass everyone over, and the last in the order, index 0, is returned. This
    // override is made while the earlier one is still in scope, so the newest one has to be in
    // effect.
    ScriptedDraws none({0.1f, 0.1f, 0.1f});
    Random::Override noneTaken(none);
    EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, 0.5f), 0);
    ScriptedDraws first({0.9f});
    Random::Override firstTaken(first);
    EXPECT_EQ(RandomExtension::RoundRobinTournamentSelection(weights, 0.5f), 1);
  }
  {
    enum class Three : int32_t { A, B, C };
    std::array<int, 3> seen{};
    // No override is in scope here, so the draws are not scripted and only the spread is checked.
    // Each value is expected 1000 times with a standard deviation of about 26, so a margin of 120
    // leaves chance failures very rare.
    for (int i = 0; i < 3000; ++i) {
      ++seen[static_cast<size_t>(RandomExtension::UniformDistributionEnum(std::array{Three::A, Three::B, Three::C}))];
    }
    for (int count : seen) EXPECT_NEAR(count, 1000, 120);
  }
}

TEST(ListExtension, ListExtension_EditsAndRandomPicks) {
  std::vector<int> list{1, 2, 3, 4};
  // Index 0 is already in front and index 4 is one past the end; both must leave the list as it
  // is.
  ListExtension::MoveItemAtIndexToFront(list, 0);
  ListExtension::MoveItemAtIndexToFront(list, 4);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4}));
  ListExtension::MoveItemAtIndexToFront(list, 2);
  EXPECT_EQ(list, (std::vector<int>{3, 1, 2, 4}));
  ListExtension::AddToFront(list, 9);
  ListExtension::RemoveAtEnd(list);
  EXPECT_EQ(list, (std::vector<int>{9, 3, 1, 2}));

  // Each scripted integer picks a position in the list as it stands then. From {9, 3, 1, 2}, 1
  // removes the 3; 0 removes the 9 and reports its index; 2 is clamped to 1 in the remaining {1,
  // 2}, so the 2 is returned and 7 takes its place.
  ScriptedDraws draws({}, {1, 0, 2});
  Random::Override scripted(draws);
  EXPECT_EQ(ListExtension::GetAndRemoveRandomItem(list), 3);
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(list), 0);
  EXPECT_EQ(ListExtension::GetAndReplaceRandomItem(list, 7), 2);
  EXPECT_EQ(list, (std::vector<int>{1, 7}));
  // An empty list gives a default item and index 0 instead of failing. The index is the same one
  // that removing the first item gives.
  std::vector<int> empty;
  EXPECT_EQ(ListExtension::GetRandomItem(empty), 0);
  EXPECT_EQ(ListExtension::GetIndexOfRemovedRandomItem(empty), 0);

  std::vector<float> scores{2, 9, 4};
  ListExtension::SortHighestToLowest(scores);
  EXPECT_EQ(scores, (std::vector<float>{9, 4, 2}));
}

}  // namespace
}  // namespace game::testing
