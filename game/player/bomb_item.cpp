// The bomb item's pickup.
#include "game/player/bomb_item.h"

#include "game/player/player_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

// Offers PickUp as an operation and starts the golfer's bomb skill ahead of the base pickup, which
// runs even when there is no golfer.
void BombItem::Describe(runtime::TypeBuilder<BombItem>& type) {
  type.Base<Item>().Operation("PickUp", &BombItem::PickUp);
}

void BombItem::PickUp() {
  if (PlayerController* player = PlayerController::Instance()) player->StartBombSkill();
  Item::PickUp();
}

FAIRWAY_REGISTER_COMPONENT(BombItem);

}  // namespace game
