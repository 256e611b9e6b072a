// Toggle state and its check graphic.
#include "runtime/ui/toggle.h"

#include "runtime/core/event_codec.h"
#include "runtime/core/game_object.h"

namespace runtime {

void Toggle::Describe(TypeBuilder<Toggle>& type) {
  type.Base<Selectable>()
      .Field("_isOn", &Toggle::_isOn)
      .Field("_graphic", &Toggle::_graphic)
      .Field("_onValueChanged", &Toggle::_onValueChanged)
      .Property("IsOn", &Toggle::IsOn)
      .Operation("SetIsOn", &Toggle::SetIsOn)
      .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}
FAIRWAY_REGISTER_COMPONENT(Toggle);

void Toggle::Awake() { ShowState(); }

void Toggle::ShowState() {
  if (Graphic* graphic = _graphic.Get()) graphic->SetEnabled(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  _isOn = on;
  ShowState();
}

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  SetIsOnWithoutNotify(on);
  _onValueChanged.Invoke(Argument(on));
}

void Toggle::Press() {
  if (!IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

}  // namespace runtime
