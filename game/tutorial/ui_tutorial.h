// The tutorial screen over a round: its pages, the previous, next and play buttons and the row of page dots.
// A dynamic tutorial turns its first two pages as their objectives are met; the field reports progress through
// AddToCheckpointCondition ("Golfball", "Item", "Coin").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tutorial/tutorial_page_index_data.h"
#include "game/tutorial/ui_tutorial_page.h"
#include "game/ui/ui_panel.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"

namespace runtime {
class Button;
class Image;
class RectTransform;
}  // namespace runtime

namespace game {

class UITutorial : public UIPanel {
 public:
  using TutorialType = UITutorialPage::TutorialType;
  FAIRWAY_ENUM(TutorialButtonDisplayType, AlwaysBothButtons = 0, AlwaysNextButton = 1, WhenCompleteBothButtons = 2,
               WhenCompleteNextButton = 3);
  FAIRWAY_ENUM(TutorialConfigurationFlags, None = 0, Enabled = 1, DisplayBackground = 2, DisplayIndex = 4,
               PauseGameplay = 8);

  UITutorial() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<UITutorial>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Tutorial; }

  // The argument is not used: the configuration decides whether the background comes along.
  void Display(bool displayUIBackground) override;

  // From the game screen as a round starts: opens over it when enabled and the stored switch is on.
  void DisplayTutorial();
  void FirstTutorialPage();
  // Page turns happen only towards a page that exists.
  void NextTutorialPageUsingNextButton();
  void PreviousTutorialPageUsingPreviousButton();
  void TutorialCheckpointComplete();
  void TutorialCheckpointNotComplete();
  void DisplayPlayGameButton();
  // The play button: the round proper begins, and the tutorial is not shown again until asked for.
  void EntireTutorialSuccessfullyComplete();
  void SetTutorialEnabled(bool enabled);
  void AddToCheckpointCondition(const std::string& label);
  void ResetCurrentCondition();

  runtime::RectTransform* TutorialPageContainer() const { return _tutorialPageContainer.Get(); }
  bool TutorialInProgress() const { return _tutorialInProgress; }
  bool TutorialCheckpointIsComplete() const { return _tutorialCheckpointIsComplete; }
  int32_t MaxTutorialPages() const { return _maxTutorialPages; }
  int32_t CurrentTutorialPageIndex() const { return _currentTutorialPageIndex; }
  TutorialType GetTutorialType() const { return _tutorialType; }
  TutorialConfigurationFlags ConfigurationFlags() const { return _tutorialConfigurationFlags; }
  int32_t PageCount() const { return static_cast<int32_t>(_tutorialPageList.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisplayed() override;
  void OnHidden() override;

 private:
  UITutorialPage* CurrentPage() const;
  bool Configured(TutorialConfigurationFlags flag) const;
  bool IsFirstPage() const { return _currentTutorialPageIndex == 0; }
  bool IsLastPage() const { return _currentTutorialPageIndex == PageCount() - 1; }
  void TurnTo(int32_t index);
  void SetActiveTutorialPage();
  void RefreshDots();
  void RefreshButtons();
  void StartPageAnimations();
  void StopPageAnimations();
  void CreateDots();
  // Unlocks the pause button and stops the objective checks: every way the screen closes comes through here.
  void EndRun();

  TutorialType _tutorialType = TutorialType::Static;
  TutorialConfigurationFlags _tutorialConfigurationFlags = TutorialConfigurationFlags::Enabled;
  std::vector<runtime::Handle<UITutorialPage>> _tutorialPageList;
  TutorialButtonDisplayType _tutorialButtonDisplayType = TutorialButtonDisplayType::AlwaysBothButtons;
  runtime::Handle<runtime::RectTransform> _tutorialPageContainer;
  runtime::Handle<runtime::Button> _previousTutorialPageButton;
  runtime::Handle<runtime::Button> _nextTutorialPageButton;
  runtime::Handle<runtime::Button> _playGameButton;
  runtime::Handle<runtime::RectTransform> _tutorialPageIndexContainer;
  TutorialPageIndexData _tutorialPageIndexData;
  TutorialPageIndexData _selectedTutorialPageIndexData;
  bool _tutorialInProgress = false;
  bool _tutorialCheckpointIsComplete = false;
  int32_t _maxTutorialPages = 1;
  int32_t _currentTutorialPageIndex = 0;
  std::vector<runtime::Handle<runtime::Image>> _tutorialPageIndexArray;
};

}  // namespace game

FAIRWAY_FLAGS(game::UITutorial::TutorialConfigurationFlags);
