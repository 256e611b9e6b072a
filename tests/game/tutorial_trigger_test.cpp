// The objectives of tutorial pages: the four kinds as the scene names them, their texts and when each is met.
#include <gtest/gtest.h>

#include <array>

#include "game/core/game_controller.h"
#include "game/tutorial/dynamic_tutorial_action.h"
#include "game/tutorial/dynamic_tutorial_collection.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "tests/game/tutorial_scene_fixture.h"

namespace game::testing {
namespace {

// Exercises the objective triggers at two levels. Text and counting are checked on bare trigger
// objects, while timer, proximity and load errors run through whole scenes built from
// TutorialSceneOptions. In the scene tests a met trigger is seen from outside, as the page index
// going from 0 to 1. The table tests call Restart before each load, so a case does not inherit the
// scene of the one before.
TEST(TutorialTrigger, Text_OnlyTheSlotIsReplacedAndNothingElseIsRead) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // A slot is exactly {0}. Doubled braces are no escape here: in {{0}} the inner slot becomes 3
  // and the outer pair stays, giving {3}. Anything else in braces, such as {0:D2}, passes through
  // unchanged.
  const std::array<Case, 7> cases{{
      {"Collect {0} coins", "Collect 3 coins"},
      {"{0}", "3"},
      {"{0} of {0}", "3 of 3"},
      {"{1} {", "{1} {"},
      {"{{0}}", "{3}"},
      {"100% {0:D2} {}", "100% {0:D2} {}"},
      {"", ""},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Filled beforehand to show that the result replaces the old text rather than being appended
    // to it, even when the new text is empty.
    std::string shown = "left over from before";
    DynamicTutorialTrigger::WithNumber(c.text, 3, shown);
    EXPECT_EQ(shown, c.shown);
  }
}

// Labels are compared whole and by case, so neither "coin" nor "Coins" satisfies "Coin".
TEST(TutorialTrigger, Action_MetByItsOwnLabelOnlyAndResetBySetup) {
  DynamicTutorialAction action;
  action.Label = "Coin";
  action.ObjectiveText = "Grab a {0}";
  action.Setup();
  action.AddToCondition("coin");
  action.AddToCondition("Coins");
  action.AddToCondition("");
  EXPECT_FALSE(action.ConditionMet());
  action.AddToCondition("Coin");
  EXPECT_TRUE(action.ConditionMet());
  EXPECT_EQ(action.GetObjectiveText(), "Grab a {0}") << "an action's text has no number";
  action.ResetCondition();
  EXPECT_FALSE(action.ConditionMet());
}

// With one to collect, the first coin leaves 1 - 1 = 0. The second would give -1, which has to
// read as 0 while the condition stays met.
TEST(TutorialTrigger, Collection_MoreThanAskedForReadsAsNoneMissing) {
  DynamicTutorialCollection collection;  // one to collect unless the scene says more
  collection.Label = "Coin";
  collection.ObjectiveText = "{0} left";
  collection.Setup();
  EXPECT_EQ(collection.GetObjectiveText(), "1 left");
  collection.AddToCondition("coin");
  EXPECT_FALSE(collection.ConditionMet());
  for (int i = 0; i < 2; ++i) {
    collection.AddToCondition("Coin");
    EXPECT_TRUE(collection.ConditionMet());
    EXPECT_EQ(collection.GetObjectiveText(), "0 left") << "never a negative count";
  }
  collection.ResetCondition();
  EXPECT_FALSE(collection.ConditionMet());
  // Two were collected for a goal of one, so the reset must clear the whole count, not just take
  // off the goal.
  EXPECT_EQ(collection.ItemsCollected(), 0);
}

// These scenes watch the first page only: its text while it is open, and the index to tell whether
// it was met.
class TutorialTriggerScene : public TutorialSceneTest {
 protected:
  std::string PageText() { return Objective(1); }
  int Page() { return tutorial_->CurrentTutorialPageIndex(); }
};

TEST_F(TutorialTriggerScene, Timer_CountsWholeSecondsUpAndStandsStillWhilePaused) {
  struct Case {
    const char* name;
    float duration;
    bool pauseGameplay;
    int frames;  // of 0.02 s
    const char* text;
    int page;
  };
  const std::array<Case, 6> cases{{
      {"2.1 s reads 3 at once", 2.1f, false, 1, "3 s", 0},
      {"0.2 s in, 1.9 s read 2", 2.1f, false, 11, "2 s", 0},
      {"one second shows 1 to the end", 1.0f, false, 45, "1 s", 0},
      {"run out: the page turns", 1.0f, false, 53, "", 1},
      {"paused, never runs out", 1.0f, true, 200, "1 s", 0},
      {"no time set: met on the next frame", 0.0f, false, 3, "", 1},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    TutorialSceneOptions options;
    // Formatting turns the doubled braces into the {0} slot that the trigger fills. The second
    // page waits for an item that is never reported, so the index rests at 1.
    options.triggers = {
        fmt::format(R"({{"kind": "DynamicTutorialTimer", "ObjectiveText": "{{0}} s", "_timerDuration": {}}})",
                    c.duration),
        R"({"kind": "DynamicTutorialAction", "Label": "Item"})"};
    if (c.pauseGameplay) options.flags = R"(["Enabled", "PauseGameplay"])";
    Load(options);
    PlayRound();
    // PlayRound has already run one frame, so a case of 53 steps 52 more and a case of 1 steps
    // none.
    Step(c.frames - 1);
    EXPECT_EQ(Page(), c.page);
    if (c.page == 0) {
      EXPECT_EQ(PageText(), c.text);
    }
    if (c.pauseGameplay) {
      // The 200 frames would be 4 s for a one-second timer; the zero time scale is what holds it.
      EXPECT_FLOAT_EQ(runtime::Time::TimeScale(), 0);
    }
  }
}

// The pause works through the global time scale, so closing the tutorial has to restore 1, or the
// round beneath would stay frozen.
TEST_F(TutorialTriggerScene, Timer_APausedTutorialResumesTheGameWhenItCloses) {
  TutorialSceneOptions options;
  options.flags = R"(["Enabled", "PauseGameplay"])";
  Load(options);
  PlayRound();
  EXPECT_FLOAT_EQ(runtime::Time::TimeScale(), 0);
  ui_->UIHide();
  Step();
  EXPECT_FLOAT_EQ(runtime::Time::TimeScale(), 1);
}

// The ground plane is x and y. FlagA stands at (2, 4), so a ball at (3, 4) is exactly 1 away and
// counts although their z differs by 12, while x = 3.05 is too far. FlagB at (-5, 0) is 0.5 from a
// ball at (-5, 0.5).
TEST_F(TutorialTriggerScene, Proximity_NearMeansWithinTheThresholdInTheGroundPlane) {
  struct Case {
    const char* name;
    const char* targets;
    runtime::Vec3 ball;
    bool destroyFlag;
    bool met;
  };
  // The last three cases put the ball right on FlagA's spot, so only the empty list or the
  // destroyed object can keep the page from turning.
  const std::array<Case, 6> cases{{
      {"exactly at the threshold, height ignored", R"(["FlagA"])", {3, 4, 9}, false, true},
      {"just outside", R"(["FlagA"])", {3.05f, 4, 0}, false, false},
      {"the second place is near", R"(["FlagA", "FlagB"])", {-5, 0.5f, 0}, false, true},
      {"no places at all", "[]", {2, 4, 0}, false, false},
      {"a place that is gone", R"(["FlagA"])", {2, 4, 0}, true, false},
      {"the tracked object is gone", R"(["FlagA"])", {2, 4, 0}, false, false},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    TutorialSceneOptions options;
    options.triggers = {fmt::format(R"({{"kind": "DynamicTutorialProximity", "ObjectiveText": "Walk to a flag",
        "_trackingTransform": "Ball", "_possibleTargetTransformList": {}, "_distanceThreshold": 1}})",
                                    c.targets)};
    options.extraObjects = R"(, {"name": "Ball"}, {"name": "FlagA"}, {"name": "FlagB"})";
    Load(options);
    // Everything is placed before the round starts, so the trigger's first check already sees the
    // final positions.
    Engine().Find("FlagA")->GetTransform().SetPosition({2, 4, -3});
    Engine().Find("FlagB")->GetTransform().SetPosition({-5, 0, 0});
    Engine().Find("Ball")->GetTransform().SetPosition(c.ball);
    if (c.destroyFlag) Engine().Destroy(Engine().Find("FlagA"));
    // Picked by the case's name, so this text and the table entry must stay the same.
    if (std::string(c.name) == "the tracked object is gone") Engine().Destroy(Engine().Find("Ball"));
    Step();  // destruction is held back to the end of the frame
    PlayRound();
    Step(2);
    EXPECT_EQ(Page(), c.met ? 1 : 0);
  }
}

TEST_F(TutorialTriggerScene, Kinds_ABrokenTriggerIsALoadErrorNamingThePlace) {
  struct Case {
    const char* trigger;
    const char* message;
  };
  const std::array<Case, 3> cases{{
      {R"({"kind": "DynamicTutorialSpin"})", "unknown kind \"DynamicTutorialSpin\""},
      {R"({"Label": "Coin"})", "kind: missing"},
      {R"({"kind": "DynamicTutorialAction", "_itemsToCollect": 3})", "unknown field of a \"DynamicTutorialAction\""},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    Restart();
    TutorialSceneOptions options;
    options.triggers = {c.trigger};
    // Loads directly instead of through Load, which asserts success. The error must name the scene
    // file, the field and the reason.
    auto result = runtime::SceneLoader::LoadText(Engine(), TutorialScene(options), "scenes/TutorialTest.json",
                                                 Engine().Scenes().Templates());
    ASSERT_FALSE(result);
    EXPECT_NE(result.error.find("scenes/TutorialTest.json"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("_dynamicTrigger"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
  }
}

}  // namespace
}  // namespace game::testing
