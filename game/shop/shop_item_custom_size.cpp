// The picture size of a shop cell.
#include "game/shop/shop_item_custom_size.h"

#include "runtime/core/type_builder.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Passes a size chosen by the caller on to the picture's rect transform as its size delta, and
// does nothing while no transform is assigned.
void ShopItemCustomSize::Describe(runtime::TypeBuilder<ShopItemCustomSize>& type) {
  type.Field("_shopItemRectTransform", &ShopItemCustomSize::_shopItemRectTransform);
}

void ShopItemCustomSize::SetShopImageSize(runtime::Vec2 size) {
  if (runtime::RectTransform* rect = _shopItemRectTransform.Get()) rect->SetSizeDelta(size);
}

FAIRWAY_REGISTER_COMPONENT(ShopItemCustomSize);

}  // namespace game
