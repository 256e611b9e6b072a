// What every screen and dialog shares: show and hide through its animator, with the screen stack kept in step.
#pragma once

#include "game/ui/ui_animator.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/component.h"
#include "runtime/core/type_builder.h"

namespace game {

class UIPanel : public runtime::Component {
 public:
  // Background, animation, push, then the screen's own steps.
  virtual void Display(bool displayUIBackground);
  // Background (sent away or handed to the previous screen), animation, pop, then the screen's own steps.
  virtual void Hide(bool hideUIBackground);

  UIAnimator* Animator() const { return _uiAnimator.Get(); }
  virtual UIController::UIType PanelType() const = 0;

  // Registers Display and Hide for a panel type, so every panel's table names them the same way.
  template <class T>
  static void DescribePanel(runtime::TypeBuilder<T>& type) {
    type.Operation("Display", &UIPanel::Display).Operation("Hide", &UIPanel::Hide);
  }

 protected:
  void Awake() override;
  virtual void OnDisplayed() {}
  virtual void OnHidden() {}

  runtime::Handle<UIAnimator> _uiAnimator;
};

}  // namespace game
