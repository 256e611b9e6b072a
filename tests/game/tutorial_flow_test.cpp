// The tutorial screen over a round: when it opens, how its pages turn, its buttons and dots, and every way it closes.
#include <gtest/gtest.h>

#include <array>

#include "game/animation/rect_transform_sequence_animator.h"
#include "game/tutorial/ui_tutorial_page.h"
#include "runtime/anim/animator.h"
#include "runtime/anim/animator_controller.h"
#include "runtime/anim/animator_system.h"
#include "runtime/core/game_object.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/tutorial_scene_fixture.h"

namespace game::testing {
namespace {

using UIType = UIController::UIType;

// Adds nothing to the shared tutorial scene fixture but a suite name. A test loads the scene with
// its options, starts a round with PlayRound, then reports objective labels, presses buttons or
// calls the page methods. Reports take effect in the per-frame check, so a Step must come before
// the result is read. Tests that loop over a table call Restart before each Load, so no screen or
// page carries over from the row before.
class TutorialFlow : public TutorialSceneTest {};

// The tutorial opens only if both switches are on: the one stored in the save record and the one
// on the tutorial screen itself. The four rows are the full truth table of that rule.
TEST_F(TutorialFlow, Opening_OnlyWhenTheStoredSwitchAndTheScreenAllowIt) {
  struct Case {
    const char* name;
    bool storedSwitch;
    bool enabled;
    bool opens;
  };
  const std::array<Case, 4> cases{{
      {"fresh install", true, true, true},
      {"tutorial done", false, true, false},
      {"screen switched off", true, false, false},
      {"both off", false, false, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Load();
    // Both switches are set after Load and before PlayRound, because the round's start is the
    // moment they are read.
    Record().TutorialEnabled = c.storedSwitch;
    tutorial_->SetTutorialEnabled(c.enabled);
    PlayRound();
    // The stack lists screens from the bottom up: the tutorial lies over the game screen, which
    // stays open beneath it and is what closing returns to.
    const std::vector<UIType> withTutorial{UIType::Display, UIType::Game, UIType::Tutorial};
    const std::vector<UIType> without{UIType::Display, UIType::Game};
    EXPECT_EQ(ui_->UIStack(), c.opens ? withTutorial : without);
    EXPECT_EQ(tutorial_->TutorialInProgress(), c.opens);
    EXPECT_TRUE(PauseUsable()) << "the tutorial's round can be paused like any other";
    EXPECT_EQ(WorldController::Instance()->CurrentGameState(), WorldController::GameStateType::GamePlaying);
    // The game state reads GamePlaying in every row, tutorial or not. What tells a taught round
    // from the round proper is the pair GameTutorial and GamePlaying(), which are opposites here.
    EXPECT_EQ(WorldController::Instance()->GameTutorial(), c.opens);
    EXPECT_EQ(WorldController::Instance()->GamePlaying(), !c.opens);
  }
}

TEST_F(TutorialFlow, Opening_ARefusedScreenLeavesThePauseButtonUsable) {
  Load();
  // Not over the game screen: the request is refused, so nothing may be locked or marked.
  tutorial_->DisplayTutorial();
  Step();
  EXPECT_EQ(ui_->ActiveUI(), UIType::Display);
  EXPECT_FALSE(tutorial_->TutorialInProgress());
  EXPECT_TRUE(PauseUsable());
  EXPECT_TRUE(Logged("The display for this UI is not implemented yet..."));
}

// Walks all three pages by reports alone. A report counts only if its label matches the objective
// of the page being shown, and a met objective turns the page except on the last one, where it
// makes the play button appear.
TEST_F(TutorialFlow, Objectives_TheFirstTwoTurnThePageAndTheLastOnlyUnlocksPlay) {
  TutorialSceneOptions options;
  options.buttons = "WhenCompleteNextButton";
  Load(options);
  PlayRound();
  EXPECT_EQ(Objective(1), "Hit a ball into the flag");
  EXPECT_FALSE(Shown("Play"));

  Report("golfball");  // labels are exact, case included
  Report("Item");      // another page's label
  // Several frames pass, so a wrongly accepted label would have had time to turn the page.
  Step(3);
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 0);

  Report("Golfball");
  Step();
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 1) << "met on page 0: the next page at once";
  Step();
  EXPECT_EQ(Objective(2), "Pick up an item");
  Report("Item");
  Step();
  ASSERT_EQ(tutorial_->CurrentTutorialPageIndex(), 2);

  // The third page needs three reports, and its text counts down what is left. Each pass reads the
  // text before it reports: 3 is read and a coin reported, then 2, then 1. The third coin is
  // handled by the Step after the loop.
  const std::array<const char*, 3> countdown{"Collect 3 coins", "Collect 2 coins", "Collect 1 coins"};
  for (const char* text : countdown) {
    Step();
    EXPECT_EQ(Objective(3), text);
    EXPECT_FALSE(Shown("Play"));
    Report("Coin");
  }
  Step();
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 2) << "the last objective turns no page";
  EXPECT_EQ(Objective(3), "Well done") << "the complete text stays on screen when asked to";
  EXPECT_TRUE(tutorial_->TutorialCheckpointIsComplete());
  EXPECT_TRUE(Shown("Play"));
  EXPECT_EQ(ui_->ActiveUI(), UIType::Tutorial) << "the round proper begins only with the play button";
  // Page indexes start at 0 and object names at 1, so index 2 is Page3.
  EXPECT_EQ(Engine().Find(std::string(kCard) + "/Pages/Page1")->ActiveSelf(), false);
  EXPECT_EQ(Engine().Find(std::string(kCard) + "/Pages/Page3")->ActiveSelf(), true);
}

// Goes from page 0 to page 1 by a met objective and back by the button. The objective's object
// must be active again on return, although it was met before the page was left.
TEST_F(TutorialFlow, Objectives_AMetObjectiveHidesItsTextByDefault) {
  TutorialSceneOptions options;
  options.buttons = "AlwaysBothButtons";
  Load(options);
  PlayRound();
  Press("Previous");  // unusable on the first page, and no page before it either
  Report("Golfball");
  Step();
  ASSERT_EQ(tutorial_->CurrentTutorialPageIndex(), 1);
  Press("Previous");
  Step();
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 0);
  EXPECT_TRUE(Engine().Find(std::string(kCard) + "/Pages/Page1/Objective")->ActiveSelf())
      << "shown again, the page's objective starts over";
}

// Walks through every display type on each of three pages with no objective met. Being shown and
// being usable are separate: in all twelve rows Previous is usable from page 1 on and Next up to
// page 1, whatever the type. The type decides only what is shown, so a button can be usable while
// hidden.
TEST_F(TutorialFlow, Buttons_FollowTheRuleOfEachDisplayType) {
  struct Case {
    const char* buttons;
    int page;
    bool previousShown, previousUsable, nextShown, nextUsable, playShown;
  };
  const std::array<Case, 12> cases{{
      {"AlwaysBothButtons", 0, true, false, true, true, false},
      {"AlwaysBothButtons", 1, true, true, true, true, false},
      {"AlwaysBothButtons", 2, true, true, false, false, true},  // PLAY takes NEXT's place on the last page
      {"AlwaysNextButton", 0, false, false, true, true, false},
      {"AlwaysNextButton", 1, false, true, true, true, false},
      {"AlwaysNextButton", 2, false, true, false, false, true},
      {"WhenCompleteBothButtons", 0, false, false, false, true, false},
      {"WhenCompleteBothButtons", 1, false, true, false, true, false},
      {"WhenCompleteBothButtons", 2, false, true, false, false, false},
      {"WhenCompleteNextButton", 0, false, false, false, true, false},
      {"WhenCompleteNextButton", 1, false, true, false, true, false},
      {"WhenCompleteNextButton", 2, false, true, false, false, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.buttons) + " page " + std::to_string(c.page));
    Restart();
    TutorialSceneOptions options;
    options.type = "Static";
    options.buttons = c.buttons;
    Load(options);
    PlayRound();
    // The page method is called directly because the completion modes hide the next button here,
    // and the later pages must be reached all the same.
    for (int i = 0; i < c.page; ++i) tutorial_->NextTutorialPageUsingNextButton();
    ASSERT_EQ(tutorial_->CurrentTutorialPageIndex(), c.page);
    EXPECT_EQ(Shown("Previous"), c.previousShown);
    EXPECT_EQ(Usable("Previous"), c.previousUsable);
    EXPECT_EQ(Shown("Next"), c.nextShown);
    EXPECT_EQ(Usable("Next"), c.nextUsable);
    EXPECT_EQ(Shown("Play"), c.playShown);
  }
}

TEST_F(TutorialFlow, Buttons_AMetObjectiveUnlocksTheWayOnInTheCompletionModes) {
  struct Case {
    const char* buttons;
    bool previousShown, previousUsable, nextUsable, playShown;
  };
  // Met on the last of two pages: the next button stays unusable, the play button shows.
  const std::array<Case, 2> cases{{
      {"WhenCompleteBothButtons", true, true, false, true},
      {"WhenCompleteNextButton", false, true, false, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    Restart();
    TutorialSceneOptions options;
    // A met objective turns the page at once on any page but the last, so the buttons of a
    // completed page can be examined only on the last one. Two pages make that the second, reached
    // with a single report.
    options.pages = 2;
    options.buttons = c.buttons;
    Load(options);
    PlayRound();
    Report("Golfball");
    Step();
    ASSERT_EQ(tutorial_->CurrentTutorialPageIndex(), 1);
    Report("Item");
    Step();
    EXPECT_EQ(Shown("Previous"), c.previousShown);
    EXPECT_EQ(Usable("Previous"), c.previousUsable);
    EXPECT_EQ(Usable("Next"), c.nextUsable);
    EXPECT_EQ(Shown("Play"), c.playShown);
    // Taking the completion back hides all three buttons within the call itself: no frame is
    // stepped before the checks.
    tutorial_->TutorialCheckpointNotComplete();
    EXPECT_FALSE(Shown("Previous"));
    EXPECT_FALSE(Shown("Next"));
    EXPECT_FALSE(Shown("Play"));
    EXPECT_FALSE(tutorial_->TutorialCheckpointIsComplete());
  }
}

TEST_F(TutorialFlow, Pages_ASinglePageHidesItsPageButtonsUntilTheTutorialShows) {
  TutorialSceneOptions options;
  options.pages = 1;
  options.buttons = "AlwaysBothButtons";
  Load(options);
  EXPECT_FALSE(Shown("Dots"));
  EXPECT_FALSE(Shown("Previous"));
  EXPECT_FALSE(Shown("Next"));
  // With one page, index 0 is both first and last. Neither direction has a page to go to, so both
  // buttons are unusable, though Previous is still shown in this mode.
  PlayRound();
  EXPECT_TRUE(Shown("Dots")) << "the dot row follows DisplayIndex once shown";
  EXPECT_TRUE(Shown("Previous"));
  EXPECT_FALSE(Shown("Next")) << "the only page is the last: PLAY stands in NEXT's place";
  EXPECT_FALSE(Usable("Previous"));
  EXPECT_FALSE(Usable("Next"));
  EXPECT_TRUE(Shown("Play")) << "the only page is the last one";
}

// Checks both ends of the page list, for the automatic turn and for the buttons' methods. Calls
// past an end leave the index where it is.
TEST_F(TutorialFlow, Pages_TurnsNeverRunPastTheList) {
  // Two dynamic pages: the automatic turn after page 1 has no page to go to.
  TutorialSceneOptions options;
  options.pages = 2;
  Load(options);
  PlayRound();
  Report("Golfball");
  Step();
  ASSERT_EQ(tutorial_->CurrentTutorialPageIndex(), 1);
  Report("Item");
  Step(2);
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 1);
  for (int i = 0; i < 3; ++i) tutorial_->NextTutorialPageUsingNextButton();
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 1);
  // One call goes from page 1 to page 0, and the other two must be ignored; without the lower
  // bound the index would reach -2.
  for (int i = 0; i < 3; ++i) tutorial_->PreviousTutorialPageUsingPreviousButton();
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 0);
  Step(2);
  EXPECT_TRUE(Engine().Find(std::string(kCard) + "/Pages/Page1")->ActiveSelf());
}

TEST_F(TutorialFlow, Pages_PicturesPlayFromTheirFirstPoseEachTimeAPageShows) {
  Engine().AddSystem(std::make_unique<runtime::AnimatorSystem>());
  TutorialSceneOptions options;
  options.type = "Static";
  Load(options);
  // A looping picture on the first page: ten frames at ten a second.
  auto controller = std::make_shared<runtime::AnimatorController>();
  runtime::AnimatorStateData wave{"Wave", {}, 1, {}};
  // Ten frames at ten a second make a clip of one second, so the times read below stay within its
  // first loop and no wrap can disguise a wrong value.
  wave.clip.frames.resize(10);
  wave.clip.frameRate = 10;
  controller->states = {wave};
  runtime::GameObject* picture = Engine().CreateObject("Picture", Engine().Find(std::string(kCard) + "/Pages/Page1"));
  auto* animator = picture->AddComponent<runtime::Animator>();
  animator->SetController(controller, "animators/Wave.json");
  PlayRound();
  Step(10);
  EXPECT_GT(animator->StateTime(), 0.15f);
  EXPECT_TRUE(animator->Enabled());
  // Two passes, because an animator that was started again without being stopped properly might be
  // advanced twice a frame, and this shows only after a restart.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    tutorial_->NextTutorialPageUsingNextButton();
    EXPECT_FALSE(picture->ActiveInHierarchy()) << "a page turned away is hidden, and its pictures with it";
    Step(5);
    tutorial_->PreviousTutorialPageUsingPreviousButton();
    EXPECT_TRUE(animator->Enabled());
    // Read before any frame is stepped, so the reset must happen in the page turn itself.
    EXPECT_FLOAT_EQ(animator->StateTime(), 0) << "back to the first pose, not on from where it stopped";
    // Ten frames give 0.2 seconds, which is 0.02 a frame. An animator advanced twice a frame would
    // read 0.4.
    Step(10);
    EXPECT_NEAR(animator->StateTime(), 0.2f, 0.001f) << "one frame's time a frame, however often it restarted";
  }
}

TEST_F(TutorialFlow, Dots_OneAPageWithTheCurrentOneMarked) {
  Load();
  runtime::GameObject* row = Engine().Find(std::string(kCard) + "/Dots");
  // Checked before the round starts: loading the scene already gives the row one dot for each of
  // its three pages.
  ASSERT_EQ(row->ChildCount(), 3u);
  EXPECT_EQ(row->Child(1)->Name(), "Tutorial Page Selected (2)");
  EXPECT_EQ(row->Child(2)->Name(), "Tutorial Page Selected (3)");
  PlayRound();
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    for (size_t i = 0; i < 3; ++i) {
      const auto* dot = row->Child(i)->GetComponent<runtime::Image>();
      const bool current = static_cast<int>(i) == page;
      EXPECT_FLOAT_EQ(dot->GetColor().r, current ? 1.0f : 0.0f);
      EXPECT_FLOAT_EQ(row->Child(i)->GetTransform().LocalScale().x, current ? 1.5f : 1.0f);
    }
    // The mark is read on the next pass with no Step between, so it has to move within the call.
    // The last pass asks for a page after the third, which changes nothing.
    tutorial_->NextTutorialPageUsingNextButton();
  }
}

TEST_F(TutorialFlow, Dots_TheRowHidesWithoutDisplayIndex) {
  TutorialSceneOptions options;
  // Only DisplayIndex matters to the dot row; Enabled stays in the list so that the tutorial
  // itself is not switched off with it.
  options.flags = R"(["Enabled"])";
  Load(options);
  PlayRound();
  EXPECT_FALSE(Shown("Dots"));
}

// One attempt to leave the tutorial. Whether it succeeds is not a column, because the test works
// it out from hideByRequest and how.
struct Closing {
  const char* name;
  bool hideByRequest;  // UIHide switched on
  const char* how;     // "play" or "close"
  bool storedAfter;    // TutorialEnabled afterwards
};

TEST_F(TutorialFlow, Closing_OnlyTheEndClearsTheSwitch) {
  const std::array<Closing, 4> cases{{
      {"play button", true, "play", false},
      {"play button while hiding by request is off", false, "play", false},
      {"a close button bound to UIHide", true, "close", true},
      {"UIHide while switched off does nothing", false, "close", true},
  }};
  for (const Closing& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Load();
    Record().TutorialEnabled = true;  // the case before may have finished it on disk
    // Saved so that the file starts each row with the switch on. A false read back after the
    // restart can then come only from this row's play button.
    SaveGameController::Instance()->SaveGame();
    PlayRound();
    if (!c.hideByRequest) ui_->DisableUIHide();
    if (std::string(c.how) == "play") {
      // Two presses go from page 0 to page 2, where the play button stands in the next button's
      // place.
      Press("Next");
      Press("Next");
      Press("Play");
    } else {
      Call("UIController", "UIHide");
    }
    Step();
    // The play button closes the tutorial even while UIHide is off, but a close button depends on
    // it. Only the last row, close with UIHide off, leaves the tutorial open.
    const bool closed = c.hideByRequest || std::string(c.how) == "play";
    EXPECT_EQ(ui_->ActiveUI(), closed ? UIType::Game : UIType::Tutorial);
    EXPECT_EQ(tutorial_->TutorialInProgress(), !closed);
    EXPECT_TRUE(PauseUsable());
    EXPECT_EQ(Record().TutorialEnabled, c.storedAfter);
    // The row that stays open ends here, since the checks below hold only for a closed tutorial.
    if (!closed) continue;
    EXPECT_TRUE(WorldController::Instance()->GamePlaying()) << "the round proper runs";
    // The per-frame check has stopped: a late report turns nothing.
    Report("Golfball");
    // The play rows closed on page 2, yet the index must read 0: closing goes back to the first
    // page, and the late report must not move it on to 1.
    Step(2);
    EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 0);
    // The switch is on disk as it is in the record.
    Restart();
    // The record now comes from disk, so this catches a switch that was changed in memory but not
    // saved.
    Load();
    EXPECT_EQ(Record().TutorialEnabled, c.storedAfter);
  }
}

TEST_F(TutorialFlow, Closing_TheBackKeyIsIgnoredOnTheTutorial) {
  Load();
  PlayRound();
  // Key down and key up go in on separate frames, so a handler for either one would have run
  // before the checks.
  input_->Push({runtime::InputSystem::RawKind::KeyDown, 0, {}, "escape"});
  Step();
  input_->Push({runtime::InputSystem::RawKind::KeyUp, 0, {}, "escape"});
  Step();
  EXPECT_EQ(ui_->ActiveUI(), UIType::Tutorial);
  EXPECT_TRUE(tutorial_->TutorialInProgress());
}

TEST_F(TutorialFlow, Closing_ASecondShowingStartsOnTheFirstPage) {
  Load();
  PlayRound();
  Report("Golfball");
  Step();
  Report("Item");
  Step();
  ASSERT_EQ(tutorial_->CurrentTutorialPageIndex(), 2);
  ui_->UIHide();
  Step();
  ASSERT_EQ(ui_->ActiveUI(), UIType::Game);
  // The request is accepted this time because the game screen is the active one. The same call
  // over the Display screen is refused.
  tutorial_->DisplayTutorial();
  Step();
  EXPECT_EQ(ui_->ActiveUI(), UIType::Tutorial);
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 0);
  EXPECT_TRUE(Shown("Next"));
  EXPECT_TRUE(Usable("Next"));
  EXPECT_FALSE(Shown("Play"));
  EXPECT_EQ(Objective(1), "Hit a ball into the flag");
  Report("Golfball");
  Step();
  EXPECT_EQ(tutorial_->CurrentTutorialPageIndex(), 1) << "the first objective counts again";
}

// A page's designer-made sequence animators (pulses, bounces) run while the page is the one shown, as its clip
// animators do, and stop with it.
TEST_F(TutorialFlow, Pages_StartAndStopTheirSequenceAnimators) {
  Load();
  runtime::GameObject* page = Engine().Find(std::string(kCard) + "/Pages/Page1");
  runtime::GameObject* picture = Engine().CreateObject("Picture", page);
  picture->AddComponent<runtime::RectTransform>();
  auto* pulse = picture->AddComponent<RectTransformSequenceAnimator>();
  pulse->AddAnimatorToSequence(RectTransformSequenceAnimator::AnimatorTypes::Scale_Single);
  Step();
  ASSERT_FALSE(pulse->Animating()) << "nothing moves before the page shows";
  PlayRound();
  ASSERT_EQ(ui_->ActiveUI(), UIType::Tutorial);
  EXPECT_TRUE(pulse->Animating()) << "the first page starts its sequence animators";
  // Long enough to show that the pulse keeps running after the page has opened and does not stop
  // after a single frame.
  Step(30);
  EXPECT_TRUE(pulse->Animating());
  // Stop and start are called on the page itself with no Step between, so both must act on the
  // animator at once.
  page->GetComponent<UITutorialPage>()->StopAnimation();
  EXPECT_FALSE(pulse->Animating()) << "and stops them";
  page->GetComponent<UITutorialPage>()->StartAnimation();
  EXPECT_TRUE(pulse->Animating());
}

}  // namespace
}  // namespace game::testing
