// A shop cell's texts and picture, read from the catalogue and the save record by the cell's position.
#include "game/shop/shop_item.h"

#include <string>

#include "game/core/save_game_controller.h"
#include "game/shop/shop_item_custom_size.h"
#include "game/shop/ui_shop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"

namespace game {

// Fills one shop cell from two sources joined by the cell's position: the catalogue entry, reached
// through the parent UIShop, and the ownership and equipped values in the save record.
// UpdateDisplay writes what the catalogue fixes, while UpdateItemInfoDisplay writes what depends
// on the player and so has to run again after a purchase or a change of outfit. Taps are passed to
// the shop with the same position.
void ShopItem::Describe(runtime::TypeBuilder<ShopItem>& type) {
  type.Field("_shopItemHorizontalLayoutGroupTransform", &ShopItem::_shopItemHorizontalLayoutGroupTransform)
      .Field("_shopItemVerticalLayoutGroupTransform", &ShopItem::_shopItemVerticalLayoutGroupTransform)
      .Field("_shopItemCustomLayoutGroupTransform", &ShopItem::_shopItemCustomLayoutGroupTransform)
      .Field("_shopItemLayout", &ShopItem::_shopItemLayout)
      .Field("_shopItemLayoutSpacing", &ShopItem::_shopItemLayoutSpacing)
      .Field("_titleText", &ShopItem::_titleText)
      .Field("_shopItemImage", &ShopItem::_shopItemImage)
      .Field("_coinImage", &ShopItem::_coinImage)
      .Field("_priceText", &ShopItem::_priceText)
      .Field("_itemInfoText", &ShopItem::_itemInfoText)
      .Property("Index", &ShopItem::Index)
      .Operation("InteractItem", &ShopItem::InteractItem)
      .Operation("UpdateDisplay", &ShopItem::UpdateDisplay)
      .Operation("UpdateItemInfoDisplay", &ShopItem::UpdateItemInfoDisplay);
}

// The position is read once, so the cells' order under their parent must match the catalogue's,
// and moving a cell later does not change its entry.
void ShopItem::Awake() { _index = Object().SiblingIndex(); }

ShopItemCustomSize* ShopItem::CustomSize() const { return Object().GetComponent<ShopItemCustomSize>(); }

const ShopItemData* ShopItem::Entry() const {
  // Looked up on each call; a cell outside a UIShop gets null and its texts stay as they are.
  const UIShop* shop = Object().GetComponentInParent<UIShop>();
  return shop != nullptr ? shop->Entry(_index) : nullptr;
}

void ShopItem::InteractItem() {
  if (UIShop* shop = Object().GetComponentInParent<UIShop>()) shop->InteractItem(_index);
}

void ShopItem::UpdateDisplay() {
  const ShopItemData* entry = Entry();
  if (entry == nullptr) return;
  if (runtime::Label* title = _titleText.Get()) title->SetText(entry->Name);
  if (runtime::Image* picture = _shopItemImage.Get()) picture->SetSpritePath(entry->ShopSprite);
  // A negative price means not for sale and leaves the text blank, while a price of 0 is shown as
  // "0".
  if (runtime::Label* price = _priceText.Get()) price->SetText(entry->Price >= 0 ? std::to_string(entry->Price) : "");
}

void ShopItem::UpdateItemInfoDisplay() {
  const SaveGameController* save = SaveGameController::Instance();
  const ShopItemData* entry = Entry();
  if (save == nullptr || entry == nullptr || _index < 0) return;
  const SaveGameData& record = save->SaveGameData();
  // The saved array can be shorter than the catalogue: with 8 stored flags, the cell at position 8
  // counts as not owned instead of reading past the end.
  const bool owned = static_cast<size_t>(_index) < record.OwnShopItemArray.size() &&
                     record.OwnShopItemArray[static_cast<size_t>(_index)];
  runtime::Label* price = _priceText.Get();
  runtime::GameObject* priceGroup = price != nullptr ? price->Object().Parent() : nullptr;
  // The label's parent is switched, so whatever is grouped with the price disappears along with
  // it.
  if (priceGroup != nullptr) priceGroup->SetActive(!owned && entry->Price >= 0);
  runtime::Label* info = _itemInfoText.Get();
  if (info == nullptr) return;
  // Ownership is tested before price, so an owned outfit priced at -1 still offers equipping and
  // does not read as not for sale.
  if (owned) {
    info->SetText(_index == record.CurrentEquippedShopItem ? kEquippedText : kTapToEquipText);
  } else {
    info->SetText(entry->Price >= 0 ? kTapToPurchaseText : kNotForSaleText);
  }
}

void ShopItem::UpdateCoinDisplay(runtime::Color coinColor, runtime::Color textColor) {
  if (runtime::Image* coin = _coinImage.Get()) coin->SetColor(coinColor);
  if (runtime::Label* price = _priceText.Get()) price->SetColor(textColor);
}

FAIRWAY_REGISTER_COMPONENT(ShopItem);

}  // namespace game
