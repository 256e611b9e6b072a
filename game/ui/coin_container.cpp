// The coin display group.
#include "game/ui/coin_container.h"

#include "runtime/core/type_builder.h"

namespace game {

void CoinContainer::Describe(runtime::TypeBuilder<CoinContainer>& type) {
  type.Field("_coinImage", &CoinContainer::_coinImage).Field("_coinViewText", &CoinContainer::_coinViewText);
}

FAIRWAY_REGISTER_COMPONENT(CoinContainer);

}  // namespace game
