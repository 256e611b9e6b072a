// One cell of the shop list: the outfit's title, picture and price, and what a tap on it would do.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class Image;
class Label;
}  // namespace runtime

namespace game {

struct ShopItemData;
class ShopItemCustomSize;

class ShopItem : public runtime::Component {
 public:
  FAIRWAY_ENUM(ShopItemLayoutType, Horizontal = 0, Vertical = 1, Custom = 2);

  static constexpr const char* kEquippedText = "EQUIPPED";
  static constexpr const char* kTapToEquipText = "TAP TO EQUIP";
  static constexpr const char* kTapToPurchaseText = "TAP TO PURCHASE";
  static constexpr const char* kNotForSaleText = "NOT FOR SALE";

  static void Describe(runtime::TypeBuilder<ShopItem>& type);

  // The cell's button: hands the tap to the shop with the cell's position.
  void InteractItem();
  void UpdateDisplay();
  void UpdateItemInfoDisplay();
  void UpdateCoinDisplay(runtime::Color coinColor, runtime::Color textColor);

  int32_t Index() const { return _index; }
  ShopItemCustomSize* CustomSize() const;
  runtime::Label* ItemInfoText() const { return _itemInfoText.Get(); }

 protected:
  void Awake() override;

 private:
  // The catalogue entry at the cell's position, or null past the catalogue's end.
  const ShopItemData* Entry() const;

  runtime::ObjectHandle _shopItemHorizontalLayoutGroupTransform;
  runtime::ObjectHandle _shopItemVerticalLayoutGroupTransform;
  runtime::ObjectHandle _shopItemCustomLayoutGroupTransform;
  ShopItemLayoutType _shopItemLayout = ShopItemLayoutType::Vertical;
  float _shopItemLayoutSpacing = 0;
  runtime::Handle<runtime::Label> _titleText;
  runtime::Handle<runtime::Image> _shopItemImage;
  runtime::Handle<runtime::Image> _coinImage;
  runtime::Handle<runtime::Label> _priceText;
  runtime::Handle<runtime::Label> _itemInfoText;
  int32_t _index = 0;
};

}  // namespace game
