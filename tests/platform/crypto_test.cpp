// The feed cipher against OpenSSL's AES and libmcrypt's rijndael-256, and SHA-256 of known texts.
#include <mcrypt.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/platform/base64.h"
#include "runtime/platform/rijndael.h"
#include "runtime/platform/sha256.h"

namespace runtime::testing {
namespace {

// Checks the project's Rijndael and SHA-256 code against independent answers: published digests
// and vectors, OpenSSL for 16-byte blocks and libmcrypt for 32-byte blocks. The helpers make
// random or hex input and run the reference ciphers, and the tests feed the same key, IV and text
// to both sides and compare bytes. CBC calls pass no block size, so the length of the IV tells
// which cipher is meant. Random input differs on each run, so a failure is placed by its traced
// length or block count.
std::vector<uint8_t> Random(size_t bytes) {
  std::vector<uint8_t> data(bytes);
  if (bytes > 0) RAND_bytes(data.data(), static_cast<int>(bytes));
  return data;
}

// Reads two digits at a time, so "0a1" gives the single byte 0x0a and the odd last digit is
// dropped. std::stoi throws on a pair that does not start with a hex digit.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Needs a 32-byte key, a 16-byte IV and text in whole 16-byte blocks, since padding is switched
// off and OpenSSL cannot finish a partial block.
std::vector<uint8_t> OpensslAes256Cbc(const std::vector<uint8_t>& key, const std::vector<uint8_t>& iv,
                                      const std::vector<uint8_t>& plain) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
  // With padding left on, OpenSSL would add a full extra block to 16 bytes of text and return 32,
  // which could not match the zero-padded result.
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  std::vector<uint8_t> out(plain.size() + 16);
  int written = 0;
  int last = 0;
  EVP_EncryptUpdate(ctx, out.data(), &written, plain.data(), static_cast<int>(plain.size()));
  EVP_EncryptFinal_ex(ctx, out.data() + written, &last);
  EVP_CIPHER_CTX_free(ctx);
  out.resize(static_cast<size_t>(written + last));
  return out;
}

// The arguments are taken by value because libmcrypt wants writable pointers and encrypts the text
// in place. The padded copy becomes the return value.
std::vector<uint8_t> McryptRijndael256Cbc(std::vector<uint8_t> key, std::vector<uint8_t> iv,
                                          std::vector<uint8_t> plain) {
  MCRYPT module = mcrypt_module_open(const_cast<char*>("rijndael-256"), nullptr, const_cast<char*>("cbc"), nullptr);
  EXPECT_TRUE(module != MCRYPT_FAILED);
  if (module == MCRYPT_FAILED) return {};
  EXPECT_EQ(mcrypt_enc_get_block_size(module), 32);
  // Rounds up to whole 32-byte blocks and fills with zeros: 33 bytes become 64, 32 stay 32 and 0
  // stay 0.
  plain.resize((plain.size() + 31) / 32 * 32, 0);
  EXPECT_EQ(mcrypt_generic_init(module, key.data(), static_cast<int>(key.size()), iv.data()), 0);
  if (!plain.empty()) mcrypt_generic(module, plain.data(), static_cast<int>(plain.size()));
  mcrypt_generic_deinit(module);
  mcrypt_module_close(module);
  return plain;
}

TEST(Rijndael, RijndaelBlock128_MatchesFips197AndOpensslAes256) {
  const auto key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const auto plain = FromHex("00112233445566778899aabbccddeeff");
  const Rijndael cipher(key, 16);
  ASSERT_TRUE(cipher.Valid());
  std::array<uint8_t, 16> out{};
  cipher.EncryptBlock(plain.data(), out.data());
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end()), FromHex("8ea2b7ca516745bfeafc49904b496089"));
  // CBC over one block with an IV of zeros equals plain block encryption, because XOR with zero
  // changes nothing. That makes the two calls comparable.
  EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.end()), OpensslAes256Cbc(key, std::vector<uint8_t>(16, 0), plain));
  std::array<uint8_t, 16> back{};
  cipher.DecryptBlock(out.data(), back.data());
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.end()), plain);

  for (size_t blocks : {1u, 2u, 5u, 17u}) {
    SCOPED_TRACE(blocks);
    const auto randomKey = Random(32);
    const auto iv = Random(16);
    const auto data = Random(blocks * 16);
    EXPECT_EQ(Rijndael::EncryptCbcZeroPadding(randomKey, iv, data).value(), OpensslAes256Cbc(randomKey, iv, data));
  }
}

TEST(Rijndael, RijndaelBlock256_MatchesMcryptRijndael256Cbc) {
  ASSERT_EQ(mcrypt_module_self_test(const_cast<char*>("rijndael-256"), nullptr), 0);
  // The lengths sit on both sides of the 32-byte block edge, and include empty text, which must
  // give empty output.
  for (size_t length : {0u, 1u, 31u, 32u, 33u, 64u}) {
    SCOPED_TRACE(length);
    const auto key = Random(32);
    const auto iv = Random(32);
    const auto plain = Random(length);
    const auto ours = Rijndael::EncryptCbcZeroPadding(key, iv, plain);
    ASSERT_TRUE(ours.has_value());
    EXPECT_EQ(ours->size(), (length + 31) / 32 * 32);
    EXPECT_EQ(*ours, McryptRijndael256Cbc(key, iv, plain));
    // Decryption returns the padding zeros too, as the ciphertext does not record the text length.
    // Cutting back to the known length removes them.
    auto back = Rijndael::DecryptCbc(key, iv, *ours).value();
    back.resize(length);
    EXPECT_EQ(back, plain);
  }
}

TEST(Rijndael, RijndaelBlock256_FeedQueryLengthsGiveWholeBlocks) {
  const std::string keyText = "Hq4Tn8Wv2Lc6Rp9Xs3Kd7Bf5Mz1Jg0Ya";
  const std::vector<uint8_t> key(keyText.begin(), keyText.end());
  const auto iv = Base64::Decode("Nw7Qe3Rt9Yu1Io5Pa2Sd6Fg8Hj4Kl0Zx3Cv7Bn5Mq1Q=").value();
  ASSERT_EQ(iv.size(), 32u);
  const std::vector<uint8_t> exact(32, 'a');
  const std::vector<uint8_t> over(33, 'a');
  // 32 bytes already fill one block, so nothing is added, and Base64 turns 32 bytes into 11 groups
  // of 4 characters, which is 44. One byte more takes a second block, hence 64 below.
  EXPECT_EQ(Base64::Encode(Rijndael::EncryptCbcZeroPadding(key, iv, exact).value()).size(), 44u);
  EXPECT_EQ(Rijndael::EncryptCbcZeroPadding(key, iv, over).value().size(), 64u);
  EXPECT_EQ(Rijndael::EncryptCbcZeroPadding(key, iv, over).value(), McryptRijndael256Cbc(key, iv, over));
}

TEST(Rijndael, RijndaelSizes_WrongKeyOrIvSizeEncryptsNothing) {
  struct Case {
    size_t key;
    size_t iv;
    bool ok;
  };
  // A wrong size on either side must give an empty optional, even when the other side is valid.
  static constexpr std::array<Case, 6> kCases = {{
      {32, 32, true},
      {16, 16, true},
      {24, 24, true},
      {32, 31, false},
      {31, 32, false},
      {32, 0, false},
  }};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.key << "/" << c.iv);
    EXPECT_EQ(Rijndael::EncryptCbcZeroPadding(Random(c.key), Random(c.iv), Random(5)).has_value(), c.ok);
  }
}

TEST(Sha256, Sha256Hex_KnownTextsGiveLowerCaseDigests) {
  struct Case {
    std::string text;
    const char* hex;
  };
  // The last text is 56 bytes long. With the marker byte and the 8-byte length it needs 65, so it
  // spills into a second 64-byte block and tests padding across blocks.
  const std::array<Case, 3> cases = {{
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Sha256::Hex(c.text), c.hex);
    // The fixed-size form must hold the digits alone: a terminator counted in size() would make
    // the comparison fail.
    const Sha256::HexDigest digits = Sha256::HexDigits(c.text);
    EXPECT_EQ(std::string(digits.data(), digits.size()), c.hex);
  }
}

}  // namespace
}  // namespace runtime::testing
