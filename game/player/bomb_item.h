// The bomb item's pickup: starts the golfer's skill, then the common pickup.
#pragma once

#include "game/player/item.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class BombItem : public Item {
 public:
  static void Describe(runtime::TypeBuilder<BombItem>& type);

  void PickUp() override;
};

}  // namespace game
