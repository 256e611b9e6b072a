// The designer's sprite lists that code indexes: one hat per shop catalogue position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/field_codec.h"

namespace game {

struct SpriteAsset {
  // Sprite asset paths, by catalogue position (CurrentEquippedShopItem picks one).
  std::vector<std::string> HatSpriteArray;

  // The hat drawn for a catalogue position, or null when the list has none there.
  const std::string* HatSprite(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= HatSpriteArray.size()) return nullptr;
    return &HatSpriteArray[static_cast<size_t>(index)];
  }

  static void Describe(runtime::RecordBuilder<SpriteAsset>& record) {
    record.Field("HatSpriteArray", &SpriteAsset::HatSpriteArray);
  }
};

}  // namespace game
