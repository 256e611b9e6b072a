// The save loader on any bytes: no crash, no hang, and either no record or one whose values are in range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "game/core/save_file.h"

namespace {

// Names the broken promise before stopping, so a crash report says which one.
void Check(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "save loader broke its promise: %s\n", promise);
  std::abort();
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
  return 0;
}
