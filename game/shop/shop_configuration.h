// The shop catalogue: the outfits in shop order, found as the one packaged asset of its type.
#pragma once

#include <vector>

#include "game/shop/shop_item_data.h"
#include "runtime/core/field_codec.h"

namespace game {

struct ShopConfiguration {
  static constexpr const char* kResourceFolder = "ShopConfiguration";
  static constexpr const char* kTypeName = "ShopConfiguration";

  std::vector<ShopItemData> ShopItemList;
  std::vector<Subtype> ShopSubtypeList;

  static void Describe(runtime::RecordBuilder<ShopConfiguration>& record) {
    record.Field("ShopItemList", &ShopConfiguration::ShopItemList)
        .Field("ShopSubtypeList", &ShopConfiguration::ShopSubtypeList);
  }
};

}  // namespace game
