// One outfit of the shop catalogue: its title, price, picture, and the details stored with it for later use.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "game/shop/item_type.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"

namespace game {

FAIRWAY_NAMESPACE_ENUM(Subtype, New_Subtype = 0);

struct SpriteData {
  std::string Sprite;  // sprite asset path
  runtime::Color Color = runtime::Color::White();

  static void Describe(runtime::RecordBuilder<SpriteData>& record) {
    record.Field("Sprite", &SpriteData::Sprite).Field("Color", &SpriteData::Color);
  }
};

struct ShopItemData {
  std::string Name;
  // In coins; a negative price is a data error and the outfit is not for sale.
  int32_t Price = 0;
  bool UseShopItemDetails = false;
  ItemType Type = ItemType::Unassigned;
  std::string ShopSprite;  // sprite asset path of the cell's picture
  float Damage = 0;
  float AttackSpeed = 0;
  float MovementSpeed = 0;
  std::map<Subtype, SpriteData> ShopSubtypeSpriteDictionary;

  static void Describe(runtime::RecordBuilder<ShopItemData>& record) {
    record.Field("Name", &ShopItemData::Name)
        .Field("Price", &ShopItemData::Price)
        .Field("UseShopItemDetails", &ShopItemData::UseShopItemDetails)
        .Field("Type", &ShopItemData::Type)
        .Field("ShopSprite", &ShopItemData::ShopSprite)
        .Field("Damage", &ShopItemData::Damage)
        .Field("AttackSpeed", &ShopItemData::AttackSpeed)
        .Field("MovementSpeed", &ShopItemData::MovementSpeed)
        .Field("ShopSubtypeSpriteDictionary", &ShopItemData::ShopSubtypeSpriteDictionary);
  }
};

}  // namespace game
