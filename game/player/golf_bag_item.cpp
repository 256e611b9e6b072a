// The golf bag item's pickup.
#include "game/player/golf_bag_item.h"

#include "game/player/player_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

// Starts the golf bag skill on the player, then runs the common pickup.
void GolfBagItem::Describe(runtime::TypeBuilder<GolfBagItem>& type) {
  type.Base<Item>().Operation("PickUp", &GolfBagItem::PickUp);
}

void GolfBagItem::PickUp() {
  if (PlayerController* player = PlayerController::Instance()) player->StartGolfBagSkill();
  // Comes last because it hands this object back to the pool; it runs even without a player.
  Item::PickUp();
}

FAIRWAY_REGISTER_COMPONENT(GolfBagItem);

}  // namespace game
