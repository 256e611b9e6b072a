// Reading the game's feed query back: the d value decrypted and split into the device description's fields.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace feed_server {

struct FeedFields {
  std::string project;
  std::string product;
  std::string ipv4;
  std::string model;
  std::string uniqueId;
};

// `d` as it arrives after the query's own unescaping: Base64 of the Rijndael-256 CBC ciphertext. Nothing when the
// text is not Base64, the key or IV cannot be used, or the plain text does not hold five fields.
std::optional<FeedFields> DecodeFeedQuery(std::string_view d, std::string_view key, std::string_view ivBase64);

}  // namespace feed_server
