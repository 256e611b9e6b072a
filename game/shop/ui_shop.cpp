// The shop screen's bindable operations.
#include "game/shop/ui_shop.h"

#include "game/player/player_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

void UIShop::Describe(runtime::TypeBuilder<UIShop>& type) { type.Operation("EquipShopItem", &UIShop::EquipShopItem); }

void UIShop::EquipShopItem() {
  if (PlayerController* player = PlayerController::Instance()) player->EquipShopItems();
}

FAIRWAY_REGISTER_COMPONENT(UIShop);

}  // namespace game
