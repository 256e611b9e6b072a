// The under-age marker follows the age gate's answer.
#include "game/privacy/game_object_disabled_on_under_age.h"

#include "game/privacy/ui_privacy_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"

namespace game {

// Ties its object's active state to the age gate's answer: DisabledOnUnderAge sets the state
// either way, while OnEnable can only switch it off.
void GameObjectDisabledOnUnderAge::Describe(runtime::TypeBuilder<GameObjectDisabledOnUnderAge>& type) {
  type.Operation("DisabledOnUnderAge", &GameObjectDisabledOnUnderAge::DisabledOnUnderAge);
}

// False when there is no gate or no answer yet, so the object stays visible until
// YoungerThanThirteen is known.
bool GameObjectDisabledOnUnderAge::PlayerIsChild() {
  const UIPrivacyController* privacy = UIPrivacyController::Instance();
  return privacy != nullptr && privacy->AgeRange() == AgeRangeType::YoungerThanThirteen;
}

void GameObjectDisabledOnUnderAge::DisabledOnUnderAge() { Object().SetActive(!PlayerIsChild()); }

void GameObjectDisabledOnUnderAge::OnEnable() {
  if (PlayerIsChild()) Object().SetActive(false);
}

FAIRWAY_REGISTER_COMPONENT(GameObjectDisabledOnUnderAge);

}  // namespace game
