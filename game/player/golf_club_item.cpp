// The golf club item's pickup.
#include "game/player/golf_club_item.h"

#include "game/player/player_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

// Starts the golf club skill on the player, then runs the common pickup.
void GolfClubItem::Describe(runtime::TypeBuilder<GolfClubItem>& type) {
  type.Base<Item>().Operation("PickUp", &GolfClubItem::PickUp);
}

void GolfClubItem::PickUp() {
  if (PlayerController* player = PlayerController::Instance()) player->StartGolfClubSkill();
  // Comes last because it hands this object back to the pool; it runs even without a player.
  Item::PickUp();
}

FAIRWAY_REGISTER_COMPONENT(GolfClubItem);

}  // namespace game
