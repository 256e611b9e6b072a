// SHA-256 through OpenSSL's one-shot digest.
#include "runtime/platform/sha256.h"

#include <openssl/evp.h>

namespace runtime {

Sha256::Digest Sha256::Of(std::string_view bytes) {
  Digest digest{};
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}

std::string Sha256::Hex(std::string_view bytes) { return ToHex(Of(bytes)); }

std::string Sha256::ToHex(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(digest.size() * 2);
  for (uint8_t byte : digest) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

}  // namespace runtime
