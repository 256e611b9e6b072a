// A tutorial page: shown alone under its container, and on a dynamic tutorial watching its objective.
#include "game/tutorial/ui_tutorial_page.h"

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/animation/transform_sequence_animator.h"
#include "game/tutorial/ui_tutorial.h"
#include "runtime/anim/animator.h"
#include "runtime/core/event_codec.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/core/kinded.h"
#include "runtime/ui/label.h"

namespace game {

// Runs one tutorial page: its visibility, its animations and, on a dynamic page, an objective that
// goes from Starting through Running to Complete. Setup puts the page back to its beginning;
// IsCheckpointComplete then polls the trigger, and once the condition holds it fires the page's
// events and reports up to the parent UITutorial, which may turn the page. Progress reaches the
// trigger through AddToCheckpointCondition. Showing and hiding only switch the object on and off,
// so resetting the objective and starting the animations are separate calls for the caller to
// make.
void UITutorialPage::Describe(runtime::TypeBuilder<UITutorialPage>& type) {
  type.Field("_tutorialType", &UITutorialPage::_tutorialType)
      .Field("_objectivePanel", &UITutorialPage::_objectivePanel)
      .Field("_objectiveText", &UITutorialPage::_objectiveText)
      .Field("_pageAnimator", &UITutorialPage::_pageAnimator)
      .Field("_pageSetupEvents", &UITutorialPage::_pageSetupEvents)
      .Field("_checkpointReachedEvents", &UITutorialPage::_checkpointReachedEvents)
      .Field("_dynamicTrigger", &UITutorialPage::_dynamicTrigger)
      .Field("_hideObjectiveTextWhenComplete", &UITutorialPage::_hideObjectiveTextWhenComplete)
      .Field("_objectiveCompleteText", &UITutorialPage::_objectiveCompleteText)
      .Property("TutorialType", &UITutorialPage::GetTutorialType)
      .Property("TutorialState", &UITutorialPage::TutorialState)
      .Operation("SetupTutorialPageType", &UITutorialPage::SetupTutorialPageType)
      .Operation("Setup", &UITutorialPage::Setup)
      .Operation("IsCheckpointComplete", &UITutorialPage::IsCheckpointComplete)
      .Operation("UpdateObjectiveText", &UITutorialPage::UpdateObjectiveText)
      .Operation("AddToCheckpointCondition", &UITutorialPage::AddToCheckpointCondition)
      .Operation("ResetTriggerCondition", &UITutorialPage::ResetTriggerCondition)
      .Operation("RemoveDynamicTutorialTrigger", &UITutorialPage::RemoveDynamicTutorialTrigger)
      .Operation("DisplayUIAndHideOthers", &UITutorialPage::DisplayUIAndHideOthers)
      .Operation("DisplayTutorialPage", &UITutorialPage::DisplayTutorialPage)
      .Operation("HideTutorialPage", &UITutorialPage::HideTutorialPage)
      .Operation("StartAnimation", &UITutorialPage::StartAnimation)
      .Operation("StopAnimation", &UITutorialPage::StopAnimation);
}

void UITutorialPage::Awake() {
  // An animator set in the scene wins over the one on this object; with neither, the handle stays
  // empty and Setup skips the pose reset.
  if (!_pageAnimator) _pageAnimator = runtime::Handle<runtime::Animator>(Object().GetComponent<runtime::Animator>());
}

void UITutorialPage::Setup() {
  if (runtime::Animator* animator = _pageAnimator.Get()) {
    animator->Rebind();
    // Ticking by zero after the rebind applies the first pose at once, without moving the clip
    // forward.
    animator->Tick(0);
  }
  if (_tutorialType != TutorialType::Dynamic) return;
  // Completion may have hidden this panel through UpdateObjectiveText, so a page shown again has
  // to bring it back.
  if (runtime::GameObject* panel = _objectivePanel.Get()) panel->SetActive(true);
  // Leaving Complete matters on a second showing: IsCheckpointComplete returns at once in that
  // state, and the objective would never be checked again.
  _tutorialState = DynamicTutorialPageState::Starting;
  _pageSetupEvents.Invoke();
  if (_dynamicTrigger) _dynamicTrigger->Setup();
}

void UITutorialPage::IsCheckpointComplete() {
  // Keeps the events and the page turn to one firing per Setup, although the poll comes every
  // frame.
  if (_tutorialState == DynamicTutorialPageState::Complete) return;
  _tutorialState = DynamicTutorialPageState::Running;
  UpdateObjectiveText();
  // Without a trigger the page stays in Running and never completes by itself.
  if (!_dynamicTrigger || !_dynamicTrigger->ConditionMet()) return;
  _checkpointReachedEvents.Invoke();
  if (UITutorial* tutorial = Object().GetComponentInParent<UITutorial>()) {
    tutorial->TutorialCheckpointComplete();
    // The first two objectives lead straight on; the last one only unlocks the way out.
    const int32_t index = tutorial->CurrentTutorialPageIndex();
    // Indices count from zero: an objective met on page 0 asks for page 1 and one met on page 1
    // asks for page 2, while page 2 asks for no turn.
    if (index == 0 || index == 1) tutorial->NextTutorialPageUsingNextButton();
  }
  // Set only after the events and the page turn, so code called from them still reads Running; the
  // text update below needs Complete to take its finished branch.
  _tutorialState = DynamicTutorialPageState::Complete;
  UpdateObjectiveText();
}

void UITutorialPage::UpdateObjectiveText() {
  if (_tutorialState == DynamicTutorialPageState::Complete) {
    // Hiding takes the whole panel away and leaves the label's last progress text as it was; the
    // completion text is written only when the panel stays up.
    if (_hideObjectiveTextWhenComplete) {
      if (runtime::GameObject* panel = _objectivePanel.Get()) panel->SetActive(false);
    } else if (runtime::Label* label = _objectiveText.Get();
               label != nullptr && label->Text() != _objectiveCompleteText) {
      label->SetText(_objectiveCompleteText);
    }
    return;
  }
  runtime::Label* label = _objectiveText.Get();
  // With no trigger to supply a text, the label keeps whatever it already shows.
  if (label == nullptr || !_dynamicTrigger) return;
  // Asked every frame: the label is laid out again only when the text really changed.
  _dynamicTrigger->WriteObjectiveText(objectiveTextNow_);
  if (label->Text() != objectiveTextNow_) label->SetText(objectiveTextNow_);
}

void UITutorialPage::AddToCheckpointCondition(const std::string& label) {
  // Passed on whatever the page's type or state; a page without a trigger drops the progress.
  if (_dynamicTrigger) _dynamicTrigger->AddToCondition(label);
}

void UITutorialPage::ResetTriggerCondition() {
  if (_dynamicTrigger) _dynamicTrigger->ResetCondition();
}

void UITutorialPage::DisplayUIAndHideOthers() {
  if (runtime::GameObject* parent = Object().Parent()) {
    for (UITutorialPage* page : parent->GetComponentsInChildren<UITutorialPage>(true)) {
      // The search also finds pages nested deeper, so the parent test limits the hiding to direct
      // siblings. A page without a parent has no siblings to hide and is simply shown.
      if (page != this && page->Object().Parent() == parent) page->HideTutorialPage();
    }
  }
  DisplayTutorialPage();
}

void UITutorialPage::DisplayTutorialPage() { Object().SetActive(true); }

void UITutorialPage::HideTutorialPage() { Object().SetActive(false); }

// The page's pictures move two ways: clip animators and the designer's sequence animators (pulses, bounces,
// way-points); both start and stop with the page.
void UITutorialPage::StartAnimation() {
  for (runtime::Animator* animator : Object().GetComponentsInChildren<runtime::Animator>()) {
    animator->Rebind();
    animator->Tick(0);
    // Switched on last, once the first pose is in place; this also undoes the switch-off in
    // StopAnimation.
    animator->SetEnabled(true);
  }
  for (RectTransformSequenceAnimator* sequence : Object().GetComponentsInChildren<RectTransformSequenceAnimator>()) {
    sequence->StartAnimation();
  }
  for (TransformSequenceAnimator* sequence : Object().GetComponentsInChildren<TransformSequenceAnimator>()) {
    sequence->StartAnimation();
  }
}

void UITutorialPage::StopAnimation() {
  for (runtime::Animator* animator : Object().GetComponentsInChildren<runtime::Animator>()) {
    // The pose is put back before the animator is switched off, so a stopped picture rests in its
    // first pose and not halfway through a clip.
    animator->Rebind();
    animator->Tick(0);
    animator->SetEnabled(false);
  }
  for (RectTransformSequenceAnimator* sequence : Object().GetComponentsInChildren<RectTransformSequenceAnimator>()) {
    sequence->StopAnimation();
  }
  for (TransformSequenceAnimator* sequence : Object().GetComponentsInChildren<TransformSequenceAnimator>()) {
    sequence->StopAnimation();
  }
}

FAIRWAY_REGISTER_COMPONENT(UITutorialPage);

}  // namespace game
