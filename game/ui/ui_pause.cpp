// The pause screen's switch.
#include "game/ui/ui_pause.h"

namespace game {

void UIPause::Describe(runtime::TypeBuilder<UIPause>& type) {
  type.Field("_pauseEnabled", &UIPause::_pauseEnabled)
      .Property("PauseEnabled", &UIPause::PauseEnabled)
      .Operation("SetPause", &UIPause::SetPause);
}

FAIRWAY_REGISTER_COMPONENT(UIPause);

}  // namespace game
