// The bracket scan behind JsonOutline: one pass, strings skipped with their escapes.
#include "runtime/core/json_outline.h"

#include <fmt/format.h>

namespace runtime {
namespace {

// Exactly the four characters JSON allows between tokens.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Calls `onBracket(offset, depthAfter)` for every bracket outside strings until it returns false.
template <class F>
void Walk(std::string_view text, F&& onBracket) {
  // Braces and brackets share one counter, so mismatched pairs still balance.
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        // An escaped quote must not end the string. Afterwards i rests on the closing quote, or
        // past the end if there is none, which stops the outer loop too.
        if (text[i] == '\\') ++i;
      }
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      --depth;
    } else {
      continue;
    }
    if (!onBracket(i, depth)) return;
  }
}

}  // namespace

std::optional<size_t> JsonOutline::TooDeepAt(std::string_view text, int maxDepth) {
  std::optional<size_t> found;
  // With maxDepth 2, "[[[" stops at offset 2, where depth reaches 3.
  Walk(text, [&](size_t offset, int depth) {
    if (depth <= maxDepth) return true;
    found = offset;
    return false;
  });
  return found;
}

size_t JsonOutline::EndOfFirstValue(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && IsWhiteSpace(text[start])) ++start;
  if (start == text.size() || (text[start] != '{' && text[start] != '[')) return std::string_view::npos;
  size_t end = std::string_view::npos;
  Walk(text.substr(start), [&](size_t offset, int depth) {
    // The text starts with an opening bracket, so depth is 1 at the first call and first drops to
    // 0 at its match. For "  {}x", start is 2 and offset 1, giving 4.
    if (depth > 0) return true;
    end = start + offset + 1;
    return false;
  });
  return end;
}

// Names kMaxDepth, so it suits offsets found with the default limit.
std::string JsonOutline::TooDeepMessage(std::string_view source, size_t offset) {
  return fmt::format("{}: nested deeper than {} levels at byte {}", source, kMaxDepth, offset);
}

}  // namespace runtime
