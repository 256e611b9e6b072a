// The credits screen: developer titles set at first activation.
#pragma once

#include "game/ui/ui_panel.h"
#include "runtime/ui/label.h"

namespace game {

class UICredits : public UIPanel {
 public:
  static void Describe(runtime::TypeBuilder<UICredits>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Credits; }

 protected:
  void Start() override;

 private:
  runtime::Handle<runtime::Label> _developerTitleText;
  runtime::Handle<runtime::Label> _androidDeveloperContentText;
  runtime::Handle<runtime::Label> _iOSDeveloperContentText;
};

}  // namespace game
