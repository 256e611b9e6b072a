// Rijndael with any of its key and block sizes (16, 24 or 32 bytes), and CBC with zero padding over it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace runtime {

class Rijndael {
 public:
  // An invalid key or block size leaves the cipher unusable: Valid() is false and nothing is encrypted.
  Rijndael(std::span<const uint8_t> key, size_t blockBytes);

  bool Valid() const { return rounds_ != 0; }
  size_t BlockBytes() const { return blockBytes_; }

  void EncryptBlock(const uint8_t* in, uint8_t* out) const;
  void DecryptBlock(const uint8_t* in, uint8_t* out) const;

  // CBC over zero-padded input: a partial last block is filled with zero bytes, a whole number of blocks gets
  // no extra block, and empty input gives empty output. Empty when the key or IV size is wrong.
  static std::optional<std::vector<uint8_t>> EncryptCbcZeroPadding(std::span<const uint8_t> key,
                                                                   std::span<const uint8_t> iv,
                                                                   std::span<const uint8_t> plain);
  // The inverse for whole blocks; the zero padding stays on the result since it cannot be told from data.
  static std::optional<std::vector<uint8_t>> DecryptCbc(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                        std::span<const uint8_t> cipher);

 private:
  static constexpr size_t kMaxRoundKeyBytes = 32 * 15;

  void AddRoundKey(uint8_t* state, int32_t round) const;

  size_t blockBytes_ = 0;
  int32_t columns_ = 0;
  int32_t rounds_ = 0;
  std::array<uint8_t, kMaxRoundKeyBytes> roundKeys_{};
};

}  // namespace runtime
