// Decrypting the feed query with the same cipher and settings the game uses.
#include "tools/feed-server/feed_query.h"

#include <cstdint>

#include "runtime/platform/base64.h"
#include "runtime/platform/rijndael.h"

namespace feed_server {

std::optional<FeedFields> DecodeFeedQuery(std::string_view d, std::string_view key, std::string_view ivBase64) {
  const auto cipher = runtime::Base64::Decode(d);
  const auto iv = runtime::Base64::Decode(ivBase64);
  if (!cipher || !iv) return std::nullopt;
  const std::vector<uint8_t> keyBytes(key.begin(), key.end());
  const auto plain = runtime::Rijndael::DecryptCbc(keyBytes, *iv, *cipher);
  if (!plain) return std::nullopt;
  std::string text(plain->begin(), plain->end());
  // Zero padding cannot be told from data; the game's text never ends in a zero byte.
  while (!text.empty() && text.back() == '\0') text.pop_back();
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t bar = text.find('|'); fields.size() < 4 && bar != std::string::npos; bar = text.find('|', start)) {
    fields.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(text.substr(start));
  if (fields.size() != 5) return std::nullopt;
  return FeedFields{fields[0], fields[1], fields[2], fields[3], fields[4]};
}

}  // namespace feed_server
