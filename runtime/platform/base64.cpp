// Base64 by hand: OpenSSL's decoder skips white space and tolerates damaged padding, which we must refuse.
#include "runtime/platform/base64.h"

#include <array>

namespace runtime {
namespace {

// Turns bytes into Base64 text and back, using one alphabet and a reverse table built from it at
// compile time. Encode packs three bytes into a 24-bit group and cuts it into four 6-bit symbols;
// Decode does the opposite and gives up at the first broken rule.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeReverse() {
  std::array<int8_t, 256> table{};
  // -1 marks characters outside the alphabet. "=" is one of them, so the lookup also refuses
  // misplaced padding.
  for (auto& entry : table) entry = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

constexpr std::array<int8_t, 256> kReverse = MakeReverse();

}  // namespace

std::string Base64::Encode(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    text.push_back(kAlphabet[(group >> 18) & 63]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(kAlphabet[(group >> 6) & 63]);
    text.push_back(kAlphabet[group & 63]);
  }
  const size_t rest = bytes.size() - i;
  if (rest > 0) {
    // Missing bytes count as zero bits: the single byte 0x4D gives "TQ==".
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= uint32_t{bytes[i + 1]} << 8;
    text.push_back(kAlphabet[(group >> 18) & 63]);
    text.push_back(kAlphabet[(group >> 12) & 63]);
    text.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    text.push_back('=');
  }
  return text;
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  size_t padding = 0;
  // The length is at least 4 here, so reading the second-last character is in range.
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  // Empty text skips the loop and decodes to an empty vector, not to a failure.
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const size_t symbols = last ? 4 - padding : 4;
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      int8_t value = 0;
      if (k < symbols) {
        value = kReverse[static_cast<uint8_t>(text[i + k])];
        if (value < 0) return std::nullopt;
      }
      // Padding shifts in zeros, which keeps the bytes at the same positions in a short group.
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    bytes.push_back(static_cast<uint8_t>(group >> 16));
    if (symbols >= 3) bytes.push_back(static_cast<uint8_t>(group >> 8));
    if (symbols == 4) bytes.push_back(static_cast<uint8_t>(group));
    // Bits below the last whole byte must be zero, or two texts would decode to the same bytes.
    if (symbols == 2 && (group & 0xFFFF) != 0) return std::nullopt;
    // "TWE=" decodes to "Ma", while "TWF=" leaves 0x40 in the low byte and is refused.
    if (symbols == 3 && (group & 0xFF) != 0) return std::nullopt;
  }
  return bytes;
}

}  // namespace runtime
