// The save file's text: writing a record, the content hash, and reading any bytes back into a sound record.
#pragma once

#include <string>
#include <string_view>

#include "game/core/save_game_data.h"
#include "runtime/core/result.h"

namespace game {

class SaveFile {
 public:
  static constexpr std::string_view kFileName = "GameData.dat";
  static constexpr std::string_view kBadFileName = "GameData.dat.bad";
  // The hash covers the text up to and including the last occurrence of this member name.
  static constexpr std::string_view kHashMember = "HashOfContents";

  // Pretty-printed JSON, members in record order, floats in their shortest exact form; the same record always
  // gives the same text. Text that is not valid UTF-8 is repaired, so writing never fails.
  static std::string Serialize(const SaveGameData& data);
  // 64 lower-case hexadecimal digits of the SHA-256 of the text cut after the last "HashOfContents".
  static std::string ContentHash(std::string_view text);
  // Stamps the hash into the record and returns the text to write.
  static std::string Sign(SaveGameData& data);

  struct Parsed {
    SaveGameData data;  // defaults where the file lacks a member or holds the wrong type
    bool hashMatches = false;
  };
  // Never throws: a text that is not a JSON object fails, saying why; everything else gives a record whose
  // values are brought into range.
  static runtime::ResultOf<Parsed> Parse(std::string_view text);
};

}  // namespace game
