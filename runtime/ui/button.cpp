// Button clicks.
#include "runtime/ui/button.h"

#include "runtime/core/event_codec.h"

namespace runtime {

// Pointer clicks and direct calls both go through Press, which raises the click event only while
// the button is interactable.
void Button::Describe(TypeBuilder<Button>& type) {
  type.Base<Selectable>().Field("onClick", &Button::onClick_).Operation("Press", &Button::Press);
}
FAIRWAY_REGISTER_COMPONENT(Button);

void Button::Press() {
  if (!IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) { Press(); }

}  // namespace runtime
