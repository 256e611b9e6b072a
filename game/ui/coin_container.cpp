// The coin display group.
#include "game/ui/coin_container.h"

#include "game/ui/ui_coin_flight.h"
#include "runtime/core/type_builder.h"

namespace game {

// Registers the coin image, the coin label and the coin flight by name, so that scene data can
// fill these handles.
void CoinContainer::Describe(runtime::TypeBuilder<CoinContainer>& type) {
  type.Field("_coinImage", &CoinContainer::_coinImage)
      .Field("_coinViewText", &CoinContainer::_coinViewText)
      .Field("_coinFlight", &CoinContainer::_coinFlight);
}

FAIRWAY_REGISTER_COMPONENT(CoinContainer);

}  // namespace game
