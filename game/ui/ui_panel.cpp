// The panel contract shared by every screen and dialog.
#include "game/ui/ui_panel.h"

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"

namespace game {

void UIPanel::Awake() { _uiAnimator = runtime::Handle<UIAnimator>(Object().GetComponent<UIAnimator>()); }

void UIPanel::Display(bool displayUIBackground) {
  UIAnimator* animator = _uiAnimator.Get();
  if (animator != nullptr) {
    if (displayUIBackground) animator->DisplayBackgroundAnimation();
    animator->DisplayAnimation();
  }
  if (UIController* ui = UIController::Instance()) ui->PushUI(PanelType());
  // Panels stay live while hidden, so the chains that start by themselves are played again as the entrance.
  for (RectTransformSequenceAnimator* sequence : Object().GetComponentsInChildren<RectTransformSequenceAnimator>()) {
    sequence->Replay();
  }
  OnDisplayed();
}

void UIPanel::Hide(bool hideUIBackground) {
  UIAnimator* animator = _uiAnimator.Get();
  UIController* ui = UIController::Instance();
  if (hideUIBackground) {
    if (animator != nullptr) animator->HideBackgroundAnimation();
  } else if (ui != nullptr) {
    ui->SetUIBackgroundToPreviousUI();
  }
  if (animator != nullptr) animator->HideAnimation();
  if (ui != nullptr) ui->PopUI();
  OnHidden();
}

}  // namespace game
