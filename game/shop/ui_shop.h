// The shop screen; for now only the re-equip request the save record makes when it is reset.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class UIShop : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIShop>& type);

  // Puts the saved outfit on the golfer; with no catalogue and no golfer yet there is nothing to put on.
  void EquipShopItem();
};

}  // namespace game
