// Toggle state and its check graphic.
#include "runtime/ui/toggle.h"

#include "runtime/core/event_codec.h"
#include "runtime/core/game_object.h"

namespace runtime {

// Holds an on/off flag and enables or disables a check graphic to match. A click goes through
// Press, which needs an interactable control, to SetIsOn, which drops a value equal to the current
// one. The flag is stored and shown before listeners are called, so they see the new state.
void Toggle::Describe(TypeBuilder<Toggle>& type) {
  type.Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic_)
      .Field("onValueChanged", &Toggle::onValueChanged_)
      .Property("IsOn", &Toggle::IsOn)
      .Operation("SetIsOn", &Toggle::SetIsOn)
      .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
FAIRWAY_REGISTER_COMPONENT(Toggle);

void Toggle::Awake() { ShowState(); }

void Toggle::ShowState() {
  if (Graphic* graphic = graphic_.Get()) graphic->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged_.Invoke(Argument(on));
}

void Toggle::Press() {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

}  // namespace runtime
