// The save loader on any bytes: no crash, no hang, and either no record or one whose values are in range; and a
// file it takes as unedited holds nothing its hash does not cover.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/core/save_file.h"

namespace {

// Names the broken promise before stopping, so a crash report says which one.
void Check(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "save loader broke its promise: %s\n", promise);
  std::abort();
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, game::SaveFile::kByteOrderMark.size()) == game::SaveFile::kByteOrderMark) {
    text.remove_prefix(game::SaveFile::kByteOrderMark.size());
  }
  return text;
}

// What follows the last "HashOfContents", the part of the file its hash cannot cover, without white space.
std::string UnhashedTail(std::string_view text) {
  text = WithoutByteOrderMark(text);
  std::string tail;
  for (char c : text.substr(text.rfind(game::SaveFile::kHashMember) + game::SaveFile::kHashMember.size())) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') tail.push_back(c);
  }
  return tail;
}

// The text the hash covers, closed the way the game closes a file.
std::string HashedPart(std::string_view text, const std::string& hash) {
  text = WithoutByteOrderMark(text);
  const size_t end = text.rfind(game::SaveFile::kHashMember) + game::SaveFile::kHashMember.size();
  return std::string(text.substr(0, end)) + "\": \"" + hash + "\"\n}";
}

}  // namespace

#define CHECK(condition) Check((condition), #condition)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = game::SaveFile::Parse(text);
  if (!parsed) return 0;
  const game::SaveGameData& record = parsed.value.data;
  CHECK(record.OwnShopItemArray[0]);
  CHECK(record.CurrentEquippedShopItem >= 0 && record.CurrentEquippedShopItem < 50);
  CHECK(record.OwnShopItemArray[static_cast<size_t>(record.CurrentEquippedShopItem)]);
  const auto age = static_cast<int32_t>(record.AgeRangeType);
  CHECK(age >= 0 && age <= 2);
  CHECK(record.BackgroundMusicVolume >= 0 && record.BackgroundMusicVolume <= 1);
  CHECK(record.SoundEffectsVolume >= 0 && record.SoundEffectsVolume <= 1);

  // Whatever was read can be written, and what is written reads back signed and unchanged.
  game::SaveGameData copy = record;
  const std::string written = game::SaveFile::Sign(copy);
  const auto again = game::SaveFile::Parse(written);
  CHECK(again.ok() && again.value.hashMatches);
  CHECK(game::SaveFile::Serialize(again.value.data) == game::SaveFile::Serialize(copy));

  // A file taken as unedited re-signs to itself where its hash cannot vouch for it: after the hash's cut comes
  // just what signing writes there (white space aside), and the hashed part alone gives the same record. Members
  // appended after the hash, bytes after the closing brace, or a last key spelt so that the cut falls earlier
  // all break this. (Before the cut a file may differ from the game's own writing, say "0" for "0.0".)
  if (parsed.value.hashMatches) {
    CHECK(UnhashedTail(text) == "\":\"" + record.HashOfContents + "\"}");
    const auto hashed = game::SaveFile::Parse(HashedPart(text, record.HashOfContents));
    CHECK(hashed.ok() && hashed.value.hashMatches);
    CHECK(game::SaveFile::Serialize(hashed.value.data) == game::SaveFile::Serialize(record));
  }
  return 0;
}
