// Text helpers; they work on UTF-8 characters, so multi-byte text is never cut in half.
#include "game/util/string_extension.h"

#include <cstdint>
#include <vector>

namespace game {
namespace {

// Length in bytes of the valid UTF-8 sequence at `at`, or 0 when the bytes there are not one.
size_t SequenceLength(std::string_view s, size_t at, char32_t* codePoint) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  // The caller must keep `at` inside the text, as this byte is read unchecked.
  const uint8_t lead = byte(at);
  size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    if (codePoint != nullptr) *codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    // A continuation byte (10xxxxxx) or a byte from 0xF8 up cannot start a sequence.
    return 0;
  }
  // The text ends inside the sequence; this test keeps the loop below within bounds.
  if (at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    value = (value << 6) | (byte(at + i) & 0x3F);
  }
  // Smallest value that needs each length, indexed by length. It rejects overlong forms: C0 80
  // decodes to 0, which is below 0x80.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  if (codePoint != nullptr) *codePoint = value;
  return length;
}

// Character boundaries of the text; an invalid byte counts as one character.
std::vector<std::string_view> Characters(std::string_view s) {
  // The pieces are views into `s`, so they must not outlive its text.
  std::vector<std::string_view> out;
  for (size_t at = 0; at < s.size();) {
    size_t length = SequenceLength(s, at, nullptr);
    if (length == 0) length = 1;
    out.push_back(s.substr(at, length));
    at += length;
  }
  return out;
}

// Takes a decoded code point, not a byte: 0x85 and 0xA0 also occur as continuation bytes inside
// other characters.
bool IsWhiteSpace(char32_t c) {
  switch (c) {
    case U' ':
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// Replaces every run of white space by `replacement`.
std::string CollapseWhiteSpace(std::string_view s, std::string_view replacement) {
  std::string out;
  out.reserve(s.size());
  bool inRun = false;
  for (size_t at = 0; at < s.size();) {
    char32_t c = 0;
    size_t length = SequenceLength(s, at, &c);
    // The length is tested first, because `c` holds no decoded character when the sequence is
    // invalid.
    if (length != 0 && IsWhiteSpace(c)) {
      // Written at the start of a run only, so a blank, a tab and a blank between "a" and "b" give
      // one replacement.
      if (!inRun) out.append(replacement);
      inRun = true;
    } else {
      // An invalid byte is copied as it is and ends the run; a step of 0 would loop forever.
      if (length == 0) length = 1;
      out.append(s.substr(at, length));
      inRun = false;
    }
    at += length;
  }
  return out;
}

}  // namespace

std::string StringExtension::RemoveWhiteSpaces(std::string_view str) { return CollapseWhiteSpace(str, ""); }

// Runs at either end become one blank too; they are not trimmed.
std::string StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view str) {
  return CollapseWhiteSpace(str, " ");
}

std::string StringExtension::RemoveSpecialCharacters(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  // Going byte by byte cannot split a character, since bytes of multi-byte UTF-8 sequences are all
  // 0x80 or above.
  for (char c : str) {
    if (c != '\n' && c != '\r' && c != '\t') out.push_back(c);
  }
  return out;
}

std::string StringExtension::RemoveEverythingAfterFirst(std::string_view str, std::string_view input) {
  const size_t p = str.find(input);
  if (p == std::string_view::npos || p == 0) return std::string(str);
  // The match itself is kept: "a-b-c" cut at "-" gives "a-".
  return std::string(str.substr(0, p + input.size()));
}

std::string StringExtension::RemoveEverythingBeforeFirst(std::string_view str, std::string_view input) {
  const size_t p = str.find(input);
  if (p == std::string_view::npos || p == 0) return std::string(str);
  // The match goes too: "a-b-c" cut at "-" gives "b-c".
  return std::string(str.substr(p + input.size()));
}

std::string StringExtension::RemoveEverythingAfterLast(std::string_view str, std::string_view input) {
  const size_t p = str.rfind(input);
  if (p == std::string_view::npos || p == 0) return std::string(str);
  // "a-b-c" cut at "-" gives "a-b-".
  return std::string(str.substr(0, p + input.size()));
}

std::string StringExtension::RemoveEverythingBeforeLast(std::string_view str, std::string_view input) {
  const size_t p = str.rfind(input);
  if (p == std::string_view::npos || p == 0) return std::string(str);
  // "a-b-c" cut at "-" gives "c".
  return std::string(str.substr(p + input.size()));
}

std::string StringExtension::TruncateAfterIndex(std::string_view str, int32_t index) {
  const auto characters = Characters(str);
  // The index is the last character kept, so 2 keeps three. Widening first stops the + 1 from
  // overflowing at the largest index.
  const int64_t keep = static_cast<int64_t>(index) + 1;
  // Index -1 keeps nothing and gives an empty text; anything lower returns the whole text.
  if (keep < 0 || keep >= static_cast<int64_t>(characters.size())) return std::string(str);
  std::string out;
  for (int64_t i = 0; i < keep; ++i) out.append(characters[static_cast<size_t>(i)]);
  return out;
}

std::string StringExtension::Reverse(std::string_view str) {
  const auto characters = Characters(str);
  std::string out;
  out.reserve(str.size());
  // Only the order of characters turns; the bytes within each stay in order, so "aé" becomes "éa".
  for (auto it = characters.rbegin(); it != characters.rend(); ++it) out.append(*it);
  return out;
}

std::string StringExtension::RepairUtf8(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  for (size_t at = 0; at < str.size();) {
    const size_t length = SequenceLength(str, at, nullptr);
    if (length == 0) {
      // One mark for each bad byte, so a three-byte character cut after two bytes gives two marks.
      // The result can outgrow the reserved size.
      out.append("\xEF\xBF\xBD");
      ++at;
    } else {
      out.append(str.substr(at, length));
      at += length;
    }
  }
  return out;
}

}  // namespace game
