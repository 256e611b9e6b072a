// Rijndael written out from the algorithm: OpenSSL's AES only has the 16-byte block, the feed needs 32.
#include "runtime/platform/rijndael.h"

#include <cstring>

namespace runtime {
namespace {

// Doubles a value in the cipher's 256-element field. A bit shifted out at the top is folded back
// with 0x1B: 0x57 gives 0xAE, and 0x80 gives 0x1B.
uint8_t Xtime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0)); }

// Adds up the doublings of a picked by the bits of b, with XOR as addition. 0x57 times 3 is 0x57 ^
// 0xAE = 0xF9.
uint8_t Multiply(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  while (b != 0) {
    if ((b & 1) != 0) product ^= a;
    a = Xtime(a);
    b >>= 1;
  }
  return product;
}

struct Tables {
  uint8_t sbox[256];
  uint8_t inverse[256];

  // Derived from the field rather than typed in, so a slip in a 256-entry table cannot hide here.
  Tables() {
    for (int x = 0; x < 256; ++x) {
      uint8_t inv = 0;
      // Searches for the y whose product with x is 1. Zero has no inverse and keeps 0, so sbox[0]
      // is 0x63.
      for (int y = 1; y < 256 && x != 0; ++y) {
        if (Multiply(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) {
          inv = static_cast<uint8_t>(y);
          break;
        }
      }
      uint8_t s = inv;
      // XORs in the inverse rotated left by 1 to 4 bits. For x = 1 the inverse is 1, the XOR gives
      // 0x1F, and adding 0x63 gives 0x7C.
      for (int shift = 1; shift <= 4; ++shift) s ^= static_cast<uint8_t>((inv << shift) | (inv >> (8 - shift)));
      s ^= 0x63;
      sbox[x] = s;
      // No two x share an s, so this fills all 256 slots.
      inverse[s] = static_cast<uint8_t>(x);
    }
  }
};

const Tables& GetTables() {
  // Built on first use and shared by every cipher afterwards.
  static const Tables tables;
  return tables;
}

// How far row r moves left for a block of Nb columns.
int32_t RowShift(int32_t row, int32_t columns) {
  // Only the 32-byte block has its own shifts; blocks of 4 and 6 columns move each row by its
  // number.
  if (columns == 8) {
    static constexpr int32_t kWide[4] = {0, 1, 3, 4};
    return kWide[row];
  }
  return row;
}

// The state is stored column by column, so row r of column c is at r + 4 * c. Reading from a copy
// keeps bytes already moved from being read again.
void ShiftRows(uint8_t* state, int32_t columns, bool inverse) {
  uint8_t copy[32];
  std::memcpy(copy, state, static_cast<size_t>(columns) * 4);
  for (int32_t r = 1; r < 4; ++r) {
    const int32_t shift = RowShift(r, columns);
    for (int32_t c = 0; c < columns; ++c) {
      // Adding columns keeps the left side of % from going negative: with 4 columns, c = 0 and
      // shift 3, the inverse reads column 1.
      const int32_t from = inverse ? (c - shift + columns) % columns : (c + shift) % columns;
      state[r + 4 * c] = copy[r + 4 * from];
    }
  }
}

void MixColumns(uint8_t* state, int32_t columns) {
  for (int32_t c = 0; c < columns; ++c) {
    uint8_t* col = state + 4 * c;
    // All four bytes are saved first because each new byte depends on the old values of the whole
    // column.
    const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = static_cast<uint8_t>(Multiply(a0, 2) ^ Multiply(a1, 3) ^ a2 ^ a3);
    col[1] = static_cast<uint8_t>(a0 ^ Multiply(a1, 2) ^ Multiply(a2, 3) ^ a3);
    col[2] = static_cast<uint8_t>(a0 ^ a1 ^ Multiply(a2, 2) ^ Multiply(a3, 3));
    col[3] = static_cast<uint8_t>(Multiply(a0, 3) ^ a1 ^ a2 ^ Multiply(a3, 2));
  }
}

// Undoes MixColumns. In both, the factors of a row XOR to 1 (14 ^ 11 ^ 13 ^ 9 here), so a column
// of four equal bytes stays as it is.
void InverseMixColumns(uint8_t* state, int32_t columns) {
  for (int32_t c = 0; c < columns; ++c) {
    uint8_t* col = state + 4 * c;
    const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
    col[0] = static_cast<uint8_t>(Multiply(a0, 14) ^ Multiply(a1, 11) ^ Multiply(a2, 13) ^ Multiply(a3, 9));
    col[1] = static_cast<uint8_t>(Multiply(a0, 9) ^ Multiply(a1, 14) ^ Multiply(a2, 11) ^ Multiply(a3, 13));
    col[2] = static_cast<uint8_t>(Multiply(a0, 13) ^ Multiply(a1, 9) ^ Multiply(a2, 14) ^ Multiply(a3, 11));
    col[3] = static_cast<uint8_t>(Multiply(a0, 11) ^ Multiply(a1, 13) ^ Multiply(a2, 9) ^ Multiply(a3, 14));
  }
}

bool ValidSize(size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }

}  // namespace

Rijndael::Rijndael(std::span<const uint8_t> key, size_t blockBytes) {
  // Returning early leaves rounds_ at 0, which is what Valid() tests.
  if (!ValidSize(key.size()) || !ValidSize(blockBytes)) return;
  const Tables& tables = GetTables();
  const auto keyWords = static_cast<int32_t>(key.size() / 4);
  blockBytes_ = blockBytes;
  columns_ = static_cast<int32_t>(blockBytes / 4);
  // The larger of key and block sets the rounds. A 16-byte key with a 32-byte block has 8 + 6 = 14
  // rounds and needs 15 round keys of 32 bytes, which just fills roundKeys_.
  rounds_ = (keyWords > columns_ ? keyWords : columns_) + 6;
  const int32_t totalWords = columns_ * (rounds_ + 1);
  // The key itself forms the first words; each later word is the one keyWords back, XORed with a
  // word made from its predecessor.
  std::memcpy(roundKeys_.data(), key.data(), key.size());
  uint8_t roundConstant = 1;
  for (int32_t i = keyWords; i < totalWords; ++i) {
    uint8_t word[4];
    std::memcpy(word, &roundKeys_[static_cast<size_t>(i - 1) * 4], 4);
    if (i % keyWords == 0) {
      // Saved because word[0] is overwritten before word[3] needs it.
      const uint8_t first = word[0];
      word[0] = static_cast<uint8_t>(tables.sbox[word[1]] ^ roundConstant);
      word[1] = tables.sbox[word[2]];
      word[2] = tables.sbox[word[3]];
      word[3] = tables.sbox[first];
      // Doubling in the field never reaches 0: after 0x80 comes 0x1B.
      roundConstant = Xtime(roundConstant);
    } else if (keyWords > 6 && i % keyWords == 4) {
      // Happens only with a 32-byte key, halfway between two rotated words, such as word 12.
      for (uint8_t& b : word) b = tables.sbox[b];
    }
    for (int32_t k = 0; k < 4; ++k) {
      roundKeys_[static_cast<size_t>(i) * 4 + k] =
          static_cast<uint8_t>(roundKeys_[static_cast<size_t>(i - keyWords) * 4 + k] ^ word[k]);
    }
  }
}

void Rijndael::AddRoundKey(uint8_t* state, int32_t round) const {
  // Round keys lie one after another, each as long as a block.
  const uint8_t* roundKey = &roundKeys_[static_cast<size_t>(round) * blockBytes_];
  for (size_t i = 0; i < blockBytes_; ++i) state[i] ^= roundKey[i];
}

void Rijndael::EncryptBlock(const uint8_t* in, uint8_t* out) const {
  if (!Valid()) return;
  const Tables& tables = GetTables();
  // Working in a local state lets in and out be the same buffer.
  uint8_t state[32];
  std::memcpy(state, in, blockBytes_);
  AddRoundKey(state, 0);
  for (int32_t round = 1; round <= rounds_; ++round) {
    for (size_t i = 0; i < blockBytes_; ++i) state[i] = tables.sbox[state[i]];
    ShiftRows(state, columns_, false);
    // The last round has no column mixing, and DecryptBlock relies on that.
    if (round != rounds_) MixColumns(state, columns_);
    AddRoundKey(state, round);
  }
  std::memcpy(out, state, blockBytes_);
}

void Rijndael::DecryptBlock(const uint8_t* in, uint8_t* out) const {
  if (!Valid()) return;
  const Tables& tables = GetTables();
  uint8_t state[32];
  std::memcpy(state, in, blockBytes_);
  // Decryption takes the round keys from last to first, so it starts with the one encryption added
  // last.
  AddRoundKey(state, rounds_);
  for (int32_t round = rounds_ - 1; round >= 0; --round) {
    ShiftRows(state, columns_, true);
    for (size_t i = 0; i < blockBytes_; ++i) state[i] = tables.inverse[state[i]];
    AddRoundKey(state, round);
    // Round 0 only added a key when encrypting, so there is no mixing to undo.
    if (round != 0) InverseMixColumns(state, columns_);
  }
  std::memcpy(out, state, blockBytes_);
}

std::optional<std::vector<uint8_t>> Rijndael::EncryptCbcZeroPadding(std::span<const uint8_t> key,
                                                                    std::span<const uint8_t> iv,
                                                                    std::span<const uint8_t> plain) {
  // The IV's length selects the block size: a 32-byte IV means 32-byte blocks.
  const Rijndael cipher(key, iv.size());
  if (!cipher.Valid()) return std::nullopt;
  const size_t block = cipher.BlockBytes();
  // Rounds up to whole blocks: with 32-byte blocks, 33 bytes become 64, 32 stay 32 and 0 stays 0.
  const size_t padded = (plain.size() + block - 1) / block * block;
  std::vector<uint8_t> out(padded, 0);
  uint8_t chain[32];
  std::memcpy(chain, iv.data(), block);
  for (size_t offset = 0; offset < padded; offset += block) {
    uint8_t input[32] = {};
    // offset is below plain.size() in every pass, so the subtraction cannot wrap. For 33 bytes the
    // second pass takes 1 byte and leaves 31 zeros.
    const size_t take = plain.size() - offset < block ? plain.size() - offset : block;
    std::memcpy(input, plain.data() + offset, take);
    for (size_t i = 0; i < block; ++i) input[i] ^= chain[i];
    cipher.EncryptBlock(input, out.data() + offset);
    // Each encrypted block is mixed into the next input, so blocks must be handled in order.
    std::memcpy(chain, out.data() + offset, block);
  }
  return out;
}

std::optional<std::vector<uint8_t>> Rijndael::DecryptCbc(std::span<const uint8_t> key, std::span<const uint8_t> iv,
                                                         std::span<const uint8_t> cipherText) {
  const Rijndael cipher(key, iv.size());
  // Valid() is tested first because an unusable cipher has a block size of 0, and % by 0 is
  // undefined.
  if (!cipher.Valid() || cipherText.size() % cipher.BlockBytes() != 0) return std::nullopt;
  const size_t block = cipher.BlockBytes();
  std::vector<uint8_t> out(cipherText.size());
  const uint8_t* chain = iv.data();
  for (size_t offset = 0; offset < cipherText.size(); offset += block) {
    cipher.DecryptBlock(cipherText.data() + offset, out.data() + offset);
    for (size_t i = 0; i < block; ++i) out[offset + i] ^= chain[i];
    // The next block needs this block's cipher text, not its plain text. Pointing into the input
    // works because the result goes to a separate buffer.
    chain = cipherText.data() + offset;
  }
  return out;
}

}  // namespace runtime
