// One page of the tutorial: its pictures, and on a dynamic tutorial its objective and the text that follows it.
#pragma once

#include <string>

#include "game/tutorial/dynamic_tutorial_trigger.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/event.h"
#include "runtime/core/kinded.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder.h"

namespace runtime {
class Animator;
class Label;
}  // namespace runtime

namespace game {

class UITutorialPage : public runtime::Component {
 public:
  FAIRWAY_ENUM(TutorialType, Static = 0, Dynamic = 1);
  FAIRWAY_ENUM(DynamicTutorialPageState, Starting = 0, Running = 1, Complete = 2);

  static void Describe(runtime::TypeBuilder<UITutorialPage>& type);

  void SetupTutorialPageType(TutorialType type) { _tutorialType = type; }
  // The page is being shown: pictures back to their first pose, and a dynamic page's objective from the start.
  void Setup();
  // Once a frame while this page of a running dynamic tutorial shows; stops asking once the objective was met.
  void IsCheckpointComplete();
  void UpdateObjectiveText();
  void AddToCheckpointCondition(const std::string& label);
  void ResetTriggerCondition();
  void RemoveDynamicTutorialTrigger() { _dynamicTrigger = {}; }
  void DisplayUIAndHideOthers();
  void DisplayTutorialPage();
  void HideTutorialPage();
  // The pictures play from their first pose every time: a start after a start does not pile up.
  void StartAnimation();
  void StopAnimation();

  void SetDynamicTrigger(runtime::Kinded<DynamicTutorialTrigger> trigger) { _dynamicTrigger = std::move(trigger); }
  DynamicTutorialTrigger* DynamicTrigger() const { return _dynamicTrigger.Get(); }
  TutorialType GetTutorialType() const { return _tutorialType; }
  DynamicTutorialPageState TutorialState() const { return _tutorialState; }

 protected:
  void Awake() override;

 private:
  TutorialType _tutorialType = TutorialType::Static;
  DynamicTutorialPageState _tutorialState = DynamicTutorialPageState::Starting;
  runtime::ObjectHandle _objectivePanel;
  runtime::Handle<runtime::Label> _objectiveText;
  runtime::Handle<runtime::Animator> _pageAnimator;
  runtime::Event _pageSetupEvents;
  runtime::Event _checkpointReachedEvents;
  // The page's objective, of the kind the scene names; a dynamic page without one waits for its buttons.
  runtime::Kinded<DynamicTutorialTrigger> _dynamicTrigger;
  bool _hideObjectiveTextWhenComplete = true;
  std::string _objectiveCompleteText;
  std::string objectiveTextNow_;  // the trigger's text of this frame, compared before the label is touched
};

}  // namespace game
