// Splits label text into styled runs: "<#RRGGBBAA>…</color>", "<size=N>…</size>", "<b>…</b>".
//
// An unclosed tag styles the text to its end; anything that is not a well-formed known tag (or a closing
// tag with nothing open) is kept as plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/math_types.h"

namespace runtime {

class RichText {
 public:
  struct Style {
    Color color = Color::White();
    float size = 32;
    bool bold = false;
    bool colored = false;  // a colour tag set the colour (else it follows the label's colour)
    bool operator==(const Style&) const = default;
  };
  struct Run {
    std::string text;
    Style style;
  };

  static constexpr float kMinSize = 1;
  static constexpr float kMaxSize = 500;

  static std::vector<Run> Parse(std::string_view text, const Style& base);
  // The text without its tags, as Parse would draw it.
  static std::string Strip(std::string_view text);
  // "RRGGBB" or "RRGGBBAA" hex digits; false when malformed.
  static bool ParseHexColor(std::string_view digits, Color& out);
};

}  // namespace runtime
