// SHA-256 digests of texts and bytes, as the save file and the device id need them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

class Sha256 {
 public:
  using Digest = std::array<uint8_t, 32>;
  // The digest as 64 lower-case hexadecimal digits, most significant digit of each byte first.
  using HexDigest = std::array<char, 64>;

  static Digest Of(std::string_view bytes);
  static std::string Hex(std::string_view bytes);
  // The same digits without a string: the save file is hashed on every coin, and must not touch the heap.
  static HexDigest HexDigits(std::string_view bytes);
  static std::string ToHex(const Digest& digest);
};

}  // namespace runtime
