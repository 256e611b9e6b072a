// The designer's sprite lists that code indexes: one hat per shop catalogue position.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/field_codec.h"

namespace game {

struct SpriteAsset {
  // Sprite asset paths, by catalogue position (CurrentEquippedShopItem picks one).
  std::vector<std::string> HatSpriteArray;

  static void Describe(runtime::RecordBuilder<SpriteAsset>& record) {
    record.Field("HatSpriteArray", &SpriteAsset::HatSpriteArray);
  }
};

}  // namespace game
