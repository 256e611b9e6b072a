// The tutorial screen: which page shows, which buttons and dots go with it, and how a run begins and ends.
#include "game/tutorial/ui_tutorial.h"

#include <algorithm>
#include <string>

#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/diagnostics/debug.h"
#include "game/ui/ui_game.h"
#include "runtime/core/engine.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"

namespace game {
namespace {

// Runs a paged tutorial screen on top of the game. Awake and Start collect the pages and build one
// dot per page. DisplayTutorial asks the UI controller to open the screen, OnDisplayed then pauses
// play if configured and opens the first page, and OnHidden undoes both. The state shared by
// nearly everything is the current page index, the checkpoint flag and the in-progress flag. A
// page change moves the index first, because page setup, dots, buttons and animations all read it.
// Checkpoint calls count only while a run is in progress, and finishing the run saves that the
// tutorial need not show again.
void Click() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
}

// Switches the button's whole object on or off. A handle that yields no button is passed over, so
// a scene may leave out any of the three buttons.
void Show(const runtime::Handle<runtime::Button>& button, bool shown) {
  if (runtime::Button* each = button.Get()) each->Object().SetActive(shown);
}

// Unlike Show, this leaves the button on screen and only decides whether it can be pressed.
void Usable(const runtime::Handle<runtime::Button>& button, bool interactable) {
  if (runtime::Button* each = button.Get()) each->SetInteractable(interactable);
}

// Does nothing when there is no UI controller or it has no game panel, so a run can also end
// without the game's own screen.
void LockPauseButton(bool locked) {
  UIController* ui = UIController::Instance();
  if (UIGame* game = ui != nullptr ? ui->GetUIGame() : nullptr) game->SetPauseButtonInteractableState(!locked);
}

}  // namespace

// The strings are the names that scene data and callers use, so renaming a C++ member must leave
// its string alone. The properties are given only a getter here: the run's state changes through
// the operations.
void UITutorial::Describe(runtime::TypeBuilder<UITutorial>& type) {
  DescribePanel(type);
  type.Field("_tutorialType", &UITutorial::_tutorialType)
      .Field("_tutorialConfigurationFlags", &UITutorial::_tutorialConfigurationFlags)
      .Field("_tutorialButtonDisplayType", &UITutorial::_tutorialButtonDisplayType)
      .Field("_tutorialPageContainer", &UITutorial::_tutorialPageContainer)
      .Field("_previousTutorialPageButton", &UITutorial::_previousTutorialPageButton)
      .Field("_nextTutorialPageButton", &UITutorial::_nextTutorialPageButton)
      .Field("_playGameButton", &UITutorial::_playGameButton)
      .Field("_tutorialPageIndexContainer", &UITutorial::_tutorialPageIndexContainer)
      .Field("_tutorialPageIndexData", &UITutorial::_tutorialPageIndexData)
      .Field("_selectedTutorialPageIndexData", &UITutorial::_selectedTutorialPageIndexData)
      .Property("TutorialType", &UITutorial::GetTutorialType)
      .Property("TutorialInProgress", &UITutorial::TutorialInProgress)
      .Property("TutorialCheckpointIsComplete", &UITutorial::TutorialCheckpointIsComplete)
      .Property("MaxTutorialPages", &UITutorial::MaxTutorialPages)
      .Property("CurrentTutorialPageIndex", &UITutorial::CurrentTutorialPageIndex)
      .Property("PageCount", &UITutorial::PageCount)
      .Operation("DisplayTutorial", &UITutorial::DisplayTutorial)
      .Operation("FirstTutorialPage", &UITutorial::FirstTutorialPage)
      .Operation("NextTutorialPageUsingNextButton", &UITutorial::NextTutorialPageUsingNextButton)
      .Operation("PreviousTutorialPageUsingPreviousButton", &UITutorial::PreviousTutorialPageUsingPreviousButton)
      .Operation("TutorialCheckpointComplete", &UITutorial::TutorialCheckpointComplete)
      .Operation("TutorialCheckpointNotComplete", &UITutorial::TutorialCheckpointNotComplete)
      .Operation("DisplayPlayGameButton", &UITutorial::DisplayPlayGameButton)
      .Operation("EntireTutorialSuccessfullyComplete", &UITutorial::EntireTutorialSuccessfullyComplete)
      .Operation("SetTutorialEnabled", &UITutorial::SetTutorialEnabled)
      .Operation("AddToCheckpointCondition", &UITutorial::AddToCheckpointCondition)
      .Operation("ResetCurrentCondition", &UITutorial::ResetCurrentCondition);
}

bool UITutorial::Configured(TutorialConfigurationFlags flag) const {
  return runtime::HasFlag(_tutorialConfigurationFlags, flag);
}

// Prepares pages and dots before anything is shown. This first page list holds only direct
// children of the container; Start builds it again with a deeper search.
void UITutorial::Awake() {
  UIPanel::Awake();
  runtime::RectTransform* container = _tutorialPageContainer.Get();
  const size_t children = container != nullptr ? container->Object().ChildCount() : 0;
  for (size_t i = 0; i < children; ++i) {
    runtime::GameObject* child = container->Object().Child(i);
    UITutorialPage* page = child != nullptr ? child->GetComponent<UITutorialPage>() : nullptr;
    if (page == nullptr) continue;
    const runtime::Handle<UITutorialPage> handle(page);
    // A page that is already in the list is not added twice, so each page keeps a single index.
    if (std::find(_tutorialPageList.begin(), _tutorialPageList.end(), handle) == _tutorialPageList.end()) {
      _tutorialPageList.push_back(handle);
    }
  }
  runtime::RectTransform* dots = _tutorialPageIndexContainer.Get();
  // With no page or just one there is nothing to turn to, so the dot row and both turning buttons
  // start hidden.
  if (children <= 1) {
    if (dots != nullptr) dots->Object().SetActive(false);
    Show(_previousTutorialPageButton, false);
    Show(_nextTutorialPageButton, false);
  } else if (dots != nullptr) {
    dots->Object().SetActive(true);
  }
  _currentTutorialPageIndex = 0;
  // Counts every direct child of the container, with or without a page component. CreateDots reads
  // this number, so it has to be set before that call.
  _maxTutorialPages = static_cast<int32_t>(children);
  CreateDots();
  for (const auto& dot : _tutorialPageIndexArray) {
    if (runtime::Image* image = dot.Get()) _tutorialPageIndexData.ApplyTo(*image);
  }
  // The plain look went onto every dot just before, so the first one is restyled afterwards. The
  // check is needed because front() on an empty list is undefined.
  if (!_tutorialPageIndexArray.empty()) {
    if (runtime::Image* first = _tutorialPageIndexArray.front().Get()) _selectedTutorialPageIndexData.ApplyTo(*first);
  }
  StopPageAnimations();
}

// Fills the row with copies of its first child, then lists every image in it. When the row or a
// usable model is missing the list stays empty, and the loops over the dots simply do nothing.
void UITutorial::CreateDots() {
  _tutorialPageIndexArray.clear();
  runtime::RectTransform* row = _tutorialPageIndexContainer.Get();
  if (row == nullptr) return;
  runtime::GameObject* model = row->Object().Child(0);
  const runtime::RectTransform* modelRect = model != nullptr ? model->GetComponent<runtime::RectTransform>() : nullptr;
  const runtime::Image* modelImage = model != nullptr ? model->GetComponent<runtime::Image>() : nullptr;
  if (modelRect == nullptr || modelImage == nullptr) {
    Debug::LogError("UITutorial Error - The page index row needs a first child with an image to copy.");
    return;
  }
  runtime::Engine& engine = runtime::Engine::Current();
  // The model itself is dot 1, so copies start at 2: with four pages the loop makes dots 2, 3 and
  // 4, and the row ends up with four.
  for (int32_t n = 2; n <= _maxTutorialPages; ++n) {
    runtime::GameObject* copy =
        engine.CreateObject("Tutorial Page Selected (" + std::to_string(n) + ")", &row->Object());
    // Only the listed rectangle and image values are carried over, so any other component on the
    // model is not copied. The scale is set later, when a look is applied.
    auto* rect = copy->AddComponent<runtime::RectTransform>();
    rect->SetAnchors(modelRect->AnchorMin(), modelRect->AnchorMax());
    rect->SetPivot(modelRect->Pivot());
    rect->SetSizeDelta(modelRect->SizeDelta());
    auto* image = copy->AddComponent<runtime::Image>();
    image->SetSprite(modelImage->SpriteRef());
    image->SetColor(modelImage->GetColor());
    image->SetRaycastTarget(modelImage->RaycastTarget());
    // Each copy goes to the end of the row, which keeps the order of the dots equal to the order
    // of the pages.
    copy->SetAsLastSibling();
  }
  // The model is gathered here together with its copies. A dot's position in this list is compared
  // with the page index in RefreshDots, so the sibling order matters.
  for (size_t i = 0; i < row->Object().ChildCount(); ++i) {
    runtime::GameObject* child = row->Object().Child(i);
    if (runtime::Image* image = child != nullptr ? child->GetComponent<runtime::Image>() : nullptr) {
      _tutorialPageIndexArray.emplace_back(image);
    }
  }
}

void UITutorial::Start() {
  runtime::RectTransform* container = _tutorialPageContainer.Get();
  if (container == nullptr) {
    Debug::LogError("UITutorial Error - No page container: the tutorial has no pages.");
    return;
  }
  container->SetSizeDelta({0, 0});
  // Pages hidden in the scene count too, in their order there.
  _tutorialPageList.clear();
  for (UITutorialPage* page : container->Object().GetComponentsInChildren<UITutorialPage>(true)) {
    page->SetupTutorialPageType(_tutorialType);
    _tutorialPageList.emplace_back(page);
  }
}

// Polls the current page each frame, but only for a dynamic tutorial in progress. The answer is
// not used here; the call is made for what the page does when asked.
void UITutorial::Update() {
  if (!_tutorialInProgress || _tutorialType != TutorialType::Dynamic) return;
  if (UITutorialPage* page = CurrentPage()) page->IsCheckpointComplete();
}

// Null when the index is out of range or the page's handle yields nothing, so each caller checks.
// With an empty list the index 0 already fails, since 0 >= 0.
UITutorialPage* UITutorial::CurrentPage() const {
  if (_currentTutorialPageIndex < 0 || _currentTutorialPageIndex >= PageCount()) return nullptr;
  return _tutorialPageList[static_cast<size_t>(_currentTutorialPageIndex)].Get();
}

// Two switches must both be on: the Enabled flag on this screen and TutorialEnabled in the save.
// Without a save controller the tutorial does not open either.
void UITutorial::DisplayTutorial() {
  if (!Configured(TutorialConfigurationFlags::Enabled)) return;
  SaveGameController* save = SaveGameController::Instance();
  if (save == nullptr || !save->SaveGameData().TutorialEnabled) return;
  Show(_playGameButton, false);
  UIController* ui = UIController::Instance();
  if (ui == nullptr) return;
  ui->DisplayUITutorial();
  // The screen opens only over the game; a refused request leaves the round as it was.
  if (ui->ActiveUI() != UIController::UIType::Tutorial) return;
  // Set only once the screen is known to be the active one. Until then the checkpoint calls, the
  // PLAY button call and the final completion call return at once.
  _tutorialInProgress = true;
}

// The caller's argument is ignored: whether the background shows is decided by the configuration
// alone.
void UITutorial::Display(bool) { UIPanel::Display(Configured(TutorialConfigurationFlags::DisplayBackground)); }

// Pausing here and resuming in OnHidden test the same flag, so that flag must not change while the
// screen is up, or one would happen without the other.
void UITutorial::OnDisplayed() {
  if (Configured(TutorialConfigurationFlags::PauseGameplay)) {
    if (GameController* gameController = GameController::Instance()) gameController->PauseGame();
  }
  FirstTutorialPage();
}

void UITutorial::OnHidden() {
  if (Configured(TutorialConfigurationFlags::PauseGameplay)) {
    if (GameController* gameController = GameController::Instance()) gameController->ResumeGame();
  }
  // Has to come before the index is reset, because it stops the animation of whichever page is
  // current.
  StopPageAnimations();
  // Back to the first page for the next showing, without setting that page up now: its setup (a ball beside the
  // golfer) belongs to a tutorial on screen, not to the round that goes on after it.
  _currentTutorialPageIndex = 0;
  _tutorialCheckpointIsComplete = false;
  RefreshDots();
  RefreshButtons();
  EndRun();
}

// Sets fixed values, so running it twice changes nothing more. Both OnHidden and the final
// completion call it.
void UITutorial::EndRun() {
  _tutorialInProgress = false;
  _tutorialCheckpointIsComplete = false;
  LockPauseButton(false);
}

void UITutorial::FirstTutorialPage() {
  _currentTutorialPageIndex = 0;
  SetActiveTutorialPage();
  _tutorialCheckpointIsComplete = false;
  RefreshDots();
  RefreshButtons();
  // Stopping first means an animation already running on this page begins again instead of being
  // started a second time.
  StopPageAnimations();
  StartPageAnimations();
}

// On the last page this returns without a click sound: with three pages and index 2, 2 + 1 >= 3.
// An empty list is refused the same way.
void UITutorial::NextTutorialPageUsingNextButton() {
  if (_currentTutorialPageIndex + 1 >= PageCount()) return;
  TurnTo(_currentTutorialPageIndex + 1);
}

void UITutorial::PreviousTutorialPageUsingPreviousButton() {
  if (_currentTutorialPageIndex <= 0) return;
  TurnTo(_currentTutorialPageIndex - 1);
}

// The shared path for both directions; the callers have already checked the range. The checkpoint
// is cleared before the new page is set up, so the result of the page being left cannot carry
// over.
void UITutorial::TurnTo(int32_t index) {
  _tutorialCheckpointIsComplete = false;
  _currentTutorialPageIndex = index;
  Click();
  SetActiveTutorialPage();
  RefreshDots();
  RefreshButtons();
  StopPageAnimations();
  StartPageAnimations();
}

void UITutorial::SetActiveTutorialPage() {
  UITutorialPage* page = CurrentPage();
  if (page == nullptr) return;
  // The page is made visible before its setup runs. Setup may act on the field, so this is called
  // for a page really being shown and not when the screen hides.
  page->DisplayUIAndHideOthers();
  page->Setup();
}

void UITutorial::RefreshDots() {
  runtime::RectTransform* row = _tutorialPageIndexContainer.Get();
  if (!Configured(TutorialConfigurationFlags::DisplayIndex)) {
    if (row != nullptr) row->Object().SetActive(false);
    return;
  }
  if (row != nullptr) row->Object().SetActive(true);
  // Every dot gets its look again, so there is no need to remember which one was selected before.
  // Dots whose handle yields no image are skipped without shifting the others.
  for (size_t i = 0; i < _tutorialPageIndexArray.size(); ++i) {
    runtime::Image* dot = _tutorialPageIndexArray[i].Get();
    if (dot == nullptr) continue;
    const bool current = static_cast<int32_t>(i) == _currentTutorialPageIndex;
    (current ? _selectedTutorialPageIndexData : _tutorialPageIndexData).ApplyTo(*dot);
  }
}

// Puts the buttons in the state a page starts with. On a middle page under AlwaysBothButtons,
// PREVIOUS and NEXT are both shown and usable and PLAY is hidden. There is no default case, so a
// new display type needs its own or the buttons keep the visibility they had.
void UITutorial::RefreshButtons() {
  const bool first = IsFirstPage();
  const bool last = IsLastPage();
  switch (_tutorialButtonDisplayType) {
    // On the last page PLAY takes NEXT's turn: a spent NEXT beside it would only be a greyed-out button.
    case TutorialButtonDisplayType::AlwaysBothButtons:
      Show(_previousTutorialPageButton, true);
      Show(_nextTutorialPageButton, !last);
      Show(_playGameButton, last);
      break;
    case TutorialButtonDisplayType::AlwaysNextButton:
      Show(_previousTutorialPageButton, false);
      Show(_nextTutorialPageButton, !last);
      Show(_playGameButton, last);
      break;
    // These two types hold all three buttons back until the page's checkpoint is reported
    // complete.
    case TutorialButtonDisplayType::WhenCompleteBothButtons:
    case TutorialButtonDisplayType::WhenCompleteNextButton:
      Show(_previousTutorialPageButton, false);
      Show(_nextTutorialPageButton, false);
      Show(_playGameButton, false);
      break;
  }
  // Set for hidden buttons too, so that one shown later is already in the right state. On the
  // first page under AlwaysBothButtons, PREVIOUS is visible but cannot be pressed.
  Usable(_previousTutorialPageButton, !first);
  Usable(_nextTutorialPageButton, !last);
}

void UITutorial::StartPageAnimations() {
  if (UITutorialPage* page = CurrentPage()) page->StartAnimation();
}

void UITutorial::StopPageAnimations() {
  if (UITutorialPage* page = CurrentPage()) page->StopAnimation();
}

void UITutorial::TutorialCheckpointComplete() {
  if (!_tutorialInProgress) return;
  _tutorialCheckpointIsComplete = true;
  if (_tutorialButtonDisplayType == TutorialButtonDisplayType::WhenCompleteNextButton) {
    Show(_previousTutorialPageButton, false);
    Usable(_nextTutorialPageButton, !IsLastPage());
  } else if (_tutorialButtonDisplayType == TutorialButtonDisplayType::WhenCompleteBothButtons) {
    Show(_previousTutorialPageButton, true);
    Usable(_previousTutorialPageButton, !IsFirstPage());
  }
  // Applies to all display types. For the two WhenComplete types RefreshButtons hid PLAY on every
  // page, so completing the last page's checkpoint is what brings it out here.
  Show(_playGameButton, IsLastPage());
}

// Under the two Always types the turning buttons are left alone and the player can still leaf
// through the pages. PLAY is hidden for every type, even on the last page where RefreshButtons had
// shown it.
void UITutorial::TutorialCheckpointNotComplete() {
  if (!_tutorialInProgress) return;
  _tutorialCheckpointIsComplete = false;
  if (_tutorialButtonDisplayType == TutorialButtonDisplayType::WhenCompleteNextButton ||
      _tutorialButtonDisplayType == TutorialButtonDisplayType::WhenCompleteBothButtons) {
    Show(_previousTutorialPageButton, false);
    Show(_nextTutorialPageButton, false);
  }
  Show(_playGameButton, false);
}

void UITutorial::DisplayPlayGameButton() {
  if (_tutorialInProgress) Show(_playGameButton, true);
}

void UITutorial::EntireTutorialSuccessfullyComplete() {
  if (!_tutorialInProgress) return;
  // Ends the run first, so a second press of PLAY is stopped by the check above and neither clicks
  // nor saves again.
  EndRun();
  Click();
  // Closed even while hiding by request is switched off: the round must begin.
  if (UIController* ui = UIController::Instance()) ui->CloseUITutorial();
  // Done after the close because hiding the screen runs RefreshButtons, which can show PLAY again
  // when the first page is also the last.
  Show(_playGameButton, false);
  if (SaveGameController* save = SaveGameController::Instance()) {
    // DisplayTutorial reads this value, so later rounds begin without the tutorial until something
    // sets it again. SaveGame must follow the change for it to be stored.
    save->SaveGameData().TutorialEnabled = false;
    save->SaveGame();
  }
}

// Changes only the flag on this screen. The saved TutorialEnabled is untouched, and a tutorial
// already showing stays open. The operators live in the runtime namespace, hence the using lines.
void UITutorial::SetTutorialEnabled(bool enabled) {
  using runtime::operator|=;
  using runtime::operator&=;
  using runtime::operator~;
  if (enabled) {
    _tutorialConfigurationFlags |= TutorialConfigurationFlags::Enabled;
  } else {
    // Clears the Enabled bit alone; the bits for pausing, background and page index keep their
    // values.
    _tutorialConfigurationFlags &= ~TutorialConfigurationFlags::Enabled;
  }
}

// The label reaches only the page at the current index, so something done early does not count
// towards a later page.
void UITutorial::AddToCheckpointCondition(const std::string& label) {
  if (_tutorialType != TutorialType::Dynamic) return;
  if (UITutorialPage* page = CurrentPage()) page->AddToCheckpointCondition(label);
}

// Passes the request to the current page's trigger; the page index and the buttons are not touched
// here.
void UITutorial::ResetCurrentCondition() {
  if (_tutorialType != TutorialType::Dynamic) return;
  if (UITutorialPage* page = CurrentPage()) page->ResetTriggerCondition();
}

FAIRWAY_REGISTER_COMPONENT(UITutorial);

}  // namespace game
