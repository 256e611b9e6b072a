// Interactable state and tint transitions.
#include "runtime/ui/selectable.h"

#include "runtime/core/game_object.h"

namespace runtime {

// Keeps a control's interactable and pressed flags and turns them into one tint on its graphic.
// The setter and the pointer handlers change a flag first and call RefreshTint after it, because
// that method reads the flags to choose the colour. Enabling and disabling apply the tint without
// a fade.
void Selectable::Describe(TypeBuilder<Selectable>& type) {
  type.Field("interactable", &Selectable::interactable_)
      .Field("transition", &Selectable::transition_)
      .Field("colors", &Selectable::colors_)
      .Field("targetGraphic", &Selectable::targetGraphic_)
      .Property("Interactable", &Selectable::Interactable)
      .Operation("SetInteractable", &Selectable::SetInteractable);
}
FAIRWAY_REGISTER_COMPONENT(Selectable);

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* graphic = targetGraphic_.Get()) return graphic;
  return Object().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
  RefreshTint(false);
}

void Selectable::RefreshTint(bool instant) {
  if (transition_ != Transition::ColorTint) return;
  Graphic* graphic = TargetGraphic();
  if (graphic == nullptr) return;
  const Color tint = !interactable_ ? colors_.disabledColor : pressed_ ? colors_.pressedColor : colors_.normalColor;
  graphic->CrossFadeTint(tint, instant ? 0.0f : colors_.fadeDuration);
}

void Selectable::OnEnable() { RefreshTint(true); }

void Selectable::OnDisable() {
  // A release that comes after this no longer counts. interactable_ is untouched, so an
  // interactable control goes back to normalColor, not disabledColor.
  pressed_ = false;
  RefreshTint(true);
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint(false);
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
  // Ignores a release whose press was refused or cancelled.
  if (!pressed_) return;
  pressed_ = false;
  RefreshTint(false);
}

}  // namespace runtime
