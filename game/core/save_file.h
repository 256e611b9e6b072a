// The save file's text: writing a record, the content hash, and reading any bytes back into a sound record.
#pragma once

#include <string>
#include <string_view>

#include "game/core/save_game_data.h"
#include "runtime/core/result.h"
#include "runtime/platform/sha256.h"

namespace game {

class SaveFile {
 public:
  static constexpr std::string_view kFileName = "GameData.dat";
  // The hash covers the text up to and including the last occurrence of this member name.
  static constexpr std::string_view kHashMember = "HashOfContents";
  // A real record is a few kilobytes; anything far larger is not one, and would be slow to read and rewrite.
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;
  // An editor that re-saves the file may put this in front; it changes no value, so it is skipped.
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

  // Pretty-printed JSON, members in record order, floats in their shortest exact form; the same record always
  // gives the same text (SaveTextWriter writes it). Text that is not valid UTF-8 is repaired, so writing never fails.
  static std::string Serialize(const SaveGameData& data);
  // The part of the text the hash covers: without a leading byte-order mark, cut after the last "HashOfContents".
  static std::string_view HashedText(std::string_view text);
  // 64 lower-case hexadecimal digits of the SHA-256 of that part.
  static runtime::Sha256::HexDigest ContentDigest(std::string_view text);
  static std::string ContentHash(std::string_view text);
  // Stamps the hash into the record and returns the text to write.
  static std::string Sign(SaveGameData& data);
  // The same into a buffer the caller keeps: once it has room, signing takes nothing from the heap.
  static void SignInto(SaveGameData& data, std::string& text);

  struct Parsed {
    SaveGameData data;  // defaults where the file lacks a member or holds the wrong type
    // False for an edited file: a hash that does not match, and also text the hash cannot vouch for (members
    // after the hash or twice over, or anything but white space after the closing brace).
    bool hashMatches = false;
  };
  // Never throws: a text that is not a JSON object (or is over the size cap or nested too deep) fails, saying
  // why; everything else gives a record whose values are brought into range.
  static runtime::ResultOf<Parsed> Parse(std::string_view text);
};

}  // namespace game
