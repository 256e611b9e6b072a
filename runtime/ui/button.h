// A pressable UI button: raises its click event (listeners from scene data or code) when tapped.
#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/selectable.h"

namespace runtime {

class Button : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(TypeBuilder<Button>& type);

  Event& OnClick() { return onClick_; }
  // As a tap would: nothing when not interactable.
  void Press();

  void OnPointerClick(const PointerEventData& event) override;

 private:
  Event onClick_;
};

}  // namespace runtime
