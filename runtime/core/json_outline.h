// Measures a JSON text without building it: how deep its brackets nest and where its first value ends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The readers of scenes, settings and records walk their trees recursively, so a file nested thousands of levels
// deep would exhaust the stack; every JSON text the game reads is measured here first and refused when too deep.
class JsonOutline {
 public:
  // Three times the deepest file the game ships, far below what the recursive readers can take.
  static constexpr int kMaxDepth = 64;

  // The byte offset of the bracket that opens level maxDepth + 1, if there is one. Brackets inside strings do
  // not count; a text that is not JSON is measured as far as it goes, since its parse fails anyway.
  static std::optional<size_t> TooDeepAt(std::string_view text, int maxDepth = kMaxDepth);
  // One past the bracket that closes the first value when the text starts (after white space) with an object or
  // an array; npos when it starts with anything else or never closes.
  static size_t EndOfFirstValue(std::string_view text);
  // "<source>: nested deeper than 64 levels at byte <offset>", the message every reader gives.
  static std::string TooDeepMessage(std::string_view source, size_t offset);
};

}  // namespace runtime
