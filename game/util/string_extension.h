// Text cutting and cleaning for messages, store links and the save file's hash cut.
#pragma once

#include <string>
#include <string_view>

namespace game {

class StringExtension {
 public:
  // Every run of white space (blanks, tabs, line breaks and the Unicode spaces) is removed.
  static std::string RemoveWhiteSpaces(std::string_view str);
  // Only "\n", "\r" and "\t" go; other white space stays.
  static std::string RemoveSpecialCharacters(std::string_view str);
  // Every run of white space, even a single tab or line break, becomes one blank.
  static std::string ConvertMultipleSpacesToSingleSpace(std::string_view str);

  // The four cuts leave the text unchanged when `input` is missing or found only at the very start.
  static std::string RemoveEverythingAfterFirst(std::string_view str, std::string_view input);
  static std::string RemoveEverythingBeforeFirst(std::string_view str, std::string_view input);
  static std::string RemoveEverythingAfterLast(std::string_view str, std::string_view input);
  static std::string RemoveEverythingBeforeLast(std::string_view str, std::string_view input);

  // Positions count characters, so a cut never splits a multi-byte character.
  static std::string TruncateAfterIndex(std::string_view str, int32_t index);
  static std::string Reverse(std::string_view str);
  static bool IsNullOrEmpty(const std::string* str) { return str == nullptr || str->empty(); }
  static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }

  // True when nothing is left after removing all white space.
  static bool IsBlank(std::string_view str) { return RemoveWhiteSpaces(str).empty(); }
  // Replaces bytes that are not valid UTF-8 with U+FFFD, so outside text can always be written as JSON.
  static std::string RepairUtf8(std::string_view str);
};

}  // namespace game
