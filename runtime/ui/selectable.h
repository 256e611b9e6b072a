// The shared part of buttons, toggles and sliders: interactable state and the colour-tint transition.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/color_block.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/pointer_event.h"

namespace runtime {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  FAIRWAY_ENUM(Transition, None = 0, ColorTint = 1);

  static void Describe(TypeBuilder<Selectable>& type);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable and live: what a press needs to count.
  bool IsInteractable() const { return interactable_ && IsActiveAndEnabled(); }
  Graphic* TargetGraphic() const;
  bool IsPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void RefreshTint(bool instant);

  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Handle<Graphic> targetGraphic_;
  bool pressed_ = false;
};

}  // namespace runtime
