// Interactable state and tint transitions.
#include "runtime/ui/selectable.h"

#include "runtime/core/game_object.h"

namespace runtime {

void Selectable::Describe(TypeBuilder<Selectable>& type) {
  type.Field("_interactable", &Selectable::_interactable)
      .Field("_transition", &Selectable::_transition)
      .Field("_colors", &Selectable::_colors)
      .Field("_targetGraphic", &Selectable::_targetGraphic)
      .Property("Interactable", &Selectable::Interactable)
      .Operation("SetInteractable", &Selectable::SetInteractable);
}
FAIRWAY_REGISTER_COMPONENT(Selectable);

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* graphic = _targetGraphic.Get()) return graphic;
  return Object().GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  if (_interactable == interactable) return;
  _interactable = interactable;
  if (!interactable) pressed_ = false;
  RefreshTint(false);
}

void Selectable::RefreshTint(bool instant) {
  if (_transition != Transition::ColorTint) return;
  Graphic* graphic = TargetGraphic();
  if (graphic == nullptr) return;
  const Color tint = !_interactable ? _colors.disabledColor : pressed_ ? _colors.pressedColor : _colors.normalColor;
  graphic->CrossFadeTint(tint, instant ? 0.0f : _colors.fadeDuration);
}

void Selectable::OnEnable() { RefreshTint(true); }

void Selectable::OnDisable() {
  pressed_ = false;
  RefreshTint(true);
}

void Selectable::OnPointerDown(const PointerEventData& /*event*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  RefreshTint(false);
}

void Selectable::OnPointerUp(const PointerEventData& /*event*/) {
  if (!pressed_) return;
  pressed_ = false;
  RefreshTint(false);
}

}  // namespace runtime
