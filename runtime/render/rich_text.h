// Splits label text into styled runs: "<#RRGGBBAA>…</color>", "<size=N>…</size>", "<b>…</b>".
//
// An unclosed tag styles the text to its end; anything that is not a well-formed known tag (or a closing
// tag with nothing open) is kept as plain text.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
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
  // The same pieces without copying: `visit(piece, style)` for each stretch of drawn text in order, each piece a
  // view into `text` (Parse joins neighbours of one style). Allocates nothing once a thread has parsed a text as
  // deeply nested.
  template <class Visit>
  static void ForEachPiece(std::string_view text, const Style& base, Visit&& visit) {
    using Visitor = std::remove_reference_t<Visit>;
    ForEachPieceThrough(
        text, base,
        [](void* context, std::string_view piece, const Style& style) {
          (*static_cast<Visitor*>(context))(piece, style);
        },
        const_cast<void*>(static_cast<const void*>(&visit)));
  }
  // The text without its tags, as Parse would draw it.
  static std::string Strip(std::string_view text);
  // "RRGGBB" or "RRGGBBAA" hex digits; false when malformed.
  static bool ParseHexColor(std::string_view digits, Color& out);

 private:
  static void ForEachPieceThrough(std::string_view text, const Style& base,
                                  void (*visit)(void* context, std::string_view piece, const Style& style),
                                  void* context);
};

}  // namespace runtime
