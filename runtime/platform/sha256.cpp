// SHA-256 through OpenSSL's plain digest functions, or libmd's on the web (which has no OpenSSL).
#include "runtime/platform/sha256.h"

#if defined(__EMSCRIPTEN__)
#include <sha2.h>
#else
// OpenSSL 3 marks these deprecated in favour of its provider calls, but each of those takes a context from the
// heap per digest (even a reused one is rebuilt), and the save file is hashed on every coin picked up. These
// keep the context on the stack.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>
#endif

namespace runtime {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

}  // namespace

Sha256::Digest Sha256::Of(std::string_view bytes) {
  static_assert(std::tuple_size_v<Digest> == SHA256_DIGEST_LENGTH);
  Digest digest{};
#if defined(__EMSCRIPTEN__)
  SHA2_CTX context;
  SHA256Init(&context);
  SHA256Update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  SHA256Final(digest.data(), &context);
#else
  SHA256_CTX context;
  SHA256_Init(&context);
  SHA256_Update(&context, bytes.data(), bytes.size());
  SHA256_Final(digest.data(), &context);
#endif
  return digest;
}

std::string Sha256::Hex(std::string_view bytes) { return ToHex(Of(bytes)); }

Sha256::HexDigest Sha256::HexDigits(std::string_view bytes) {
  const Digest digest = Of(bytes);
  HexDigest hex{};
  for (size_t i = 0; i < digest.size(); ++i) {
    hex[2 * i] = kDigits[digest[i] >> 4];
    hex[2 * i + 1] = kDigits[digest[i] & 15];
  }
  return hex;
}

std::string Sha256::ToHex(const Digest& digest) {
  std::string text;
  text.reserve(digest.size() * 2);
  for (uint8_t byte : digest) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

}  // namespace runtime
