// The shop screen; for now only the request that dresses the golfer in the saved outfit.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class UIShop : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIShop>& type);

  // Puts the saved outfit on the golfer (when there is one).
  void EquipShopItem();
};

}  // namespace game
