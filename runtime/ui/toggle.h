// An on/off switch: a tap flips it, its check graphic shows the state, and it raises value-changed.
#pragma once

#include "runtime/core/event.h"
#include "runtime/ui/selectable.h"

namespace runtime {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(TypeBuilder<Toggle>& type);

  bool IsOn() const { return isOn_; }
  // Raises value-changed (with the new value) when the value changes.
  void SetIsOn(bool on);
  // For code that mirrors saved state into the widget: no event.
  void SetIsOnWithoutNotify(bool on);
  Event& OnValueChanged() { return onValueChanged_; }
  // As a tap would: flips the switch, nothing when not interactable.
  void Press();

  void OnPointerClick(const PointerEventData& event) override;

 protected:
  void Awake() override;

 private:
  void ShowState();

  bool isOn_ = true;
  Handle<Graphic> graphic_;
  Event onValueChanged_;
};

}  // namespace runtime
