// The rich-text parser: colour, size and bold tags, unclosed tags, and malformed tags kept as text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "runtime/render/rich_text.h"

namespace runtime::testing {
namespace {

// Runs written compactly: "text|#RRGGBBAA|size|b" per run, joined by " ; ".
std::string Describe(const std::vector<RichText::Run>& runs) {
  std::string out;
  for (const auto& run : runs) {
    // Only the first run finds the string empty, so the separator stands between runs and never at
    // the ends.
    if (!out.empty()) out += " ; ";
    char color[16];
    // Adding 0.5 before the truncating cast rounds to the nearest value, so 128/255 prints as 80
    // even if the float product falls just under 128.
    auto channel = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    std::snprintf(color, sizeof color, "%02X%02X%02X%02X", channel(run.style.color.r), channel(run.style.color.g),
                  channel(run.style.color.b), channel(run.style.color.a));
    // The size is cut to a whole number, and bold adds a fourth field only when set.
    out +=
        run.text + "|" + color + "|" + std::to_string(static_cast<int>(run.style.size)) + (run.style.bold ? "|b" : "");
  }
  return out;
}

TEST(RichText, RichText_ParsesTagsAndKeepsMalformedOnesAsText) {
  struct Case {
    const char* text;
    const char* runs;
  };
  // Sizes rest on the default of 32: 50% gives 16, while 99999 is held to 500. A new row needs the
  // 17 raised as well, or the table does not compile; a row too few leaves null pointers for the
  // loop.
  const std::array<Case, 17> cases{{
      {"plain", "plain|FFFFFFFF|32"},
      {"a <#FF0000FF>red</color> b", "a |FFFFFFFF|32 ; red|FF0000FF|32 ;  b|FFFFFFFF|32"},
      {"<#00FF0080>half", "half|00FF0080|32"},  // unclosed: to the end
      {"<#00ff00>six digits</color>", "six digits|00FF00FF|32"},
      {"<color=#0000FFFF>named</color>", "named|0000FFFF|32"},
      {"<size=48>big</size> small", "big|FFFFFFFF|48 ;  small|FFFFFFFF|32"},
      {"<size=50%>half</size>", "half|FFFFFFFF|16"},
      {"<b>bold</b> not", "bold|FFFFFFFF|32|b ;  not|FFFFFFFF|32"},
      {"<#FF0000FF>r<#0000FFFF>b</color>r</color>w", "r|FF0000FF|32 ; b|0000FFFF|32 ; r|FF0000FF|32 ; w|FFFFFFFF|32"},
      {"<b><size=10>x", "x|FFFFFFFF|10|b"},
      {"a < b > c", "a < b > c|FFFFFFFF|32"},
      {"<#GG0000FF>bad hex", "<#GG0000FF>bad hex|FFFFFFFF|32"},
      {"<#FF00>short", "<#FF00>short|FFFFFFFF|32"},
      {"<size=abc>x<size=-4>y<size=>z", "<size=abc>x<size=-4>y<size=>z|FFFFFFFF|32"},
      {"stray</color></b></size>", "stray</color></b></size>|FFFFFFFF|32"},
      {"open <", "open <|FFFFFFFF|32"},
      {"<size=99999>huge", "huge|FFFFFFFF|500"},
  }};
  RichText::Style base;
  for (const auto& each : cases) {
    // All rows share one check, so the trace is what names the failing input.
    SCOPED_TRACE(each.text);
    EXPECT_EQ(Describe(RichText::Parse(each.text, base)), each.runs);
  }
}

TEST(RichText, RichText_StripRemovesOnlyWellFormedTags) {
  EXPECT_EQ(RichText::Strip("View this ad to receive <#FFD700FF>25 coins</color>?"),
            "View this ad to receive 25 coins?");
  // Brackets round something that is no known tag are text, so both they and the digit stay.
  EXPECT_EQ(RichText::Strip("1 <2> 3"), "1 <2> 3");
}

}  // namespace
}  // namespace runtime::testing
