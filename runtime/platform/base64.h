// Standard Base64 (A-Z a-z 0-9 + /, "=" padding) with a decoder that accepts only canonical text.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class Base64 {
 public:
  static std::string Encode(std::span<const uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  // Empty when the text is not canonical Base64: a length that is not a multiple of four, a character outside
  // the alphabet (white space included), padding anywhere but at the end, or non-zero bits left in the last
  // symbol. A damaged setting then fails loudly instead of giving a key with a few wrong bytes.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace runtime
