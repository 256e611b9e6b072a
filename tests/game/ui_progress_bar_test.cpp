// The bars: set-up, fill, chip-away strip, flash, colour, text and hiding when full; and the simple tweened bar.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>

#include "game/ui/progress_bar.h"
#include "game/ui/progress_bar_view.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/tween/tween_system.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

// Checks two bar components in tiny scenes built from JSON text: ProgressBar, which scales its
// fill and leaves a strip behind a loss, and ProgressBarView, which tweens an image's fill amount.
// Each fixture's Load adds the tween system, loads the scene, keeps a pointer to the component and
// steps once. The tests then call the component directly and read the result from the child
// transforms, images and labels. One step is 0.02 s, which ties the step counts to the waits and
// durations. The three list options here are JSON arrays, inserted as they stand.
struct BarOptions {
  std::string visibility = R"(["StartEnabled"])";
  std::string configuration = R"(["EnableChipaway", "EnableFlash", "EnableGradient", "EnableText"])";
  std::string flashOn = R"(["OnDecrease"])";
  std::string textType = "CurrentPercentage";
  float decayRate = 1;
};

class ProgressBarTest : public GameFixture {
 protected:
  // Tests that load several bars in turn call Restart before each Load, because Load adds a tween
  // system and objects with the same names each time.
  void Load(const BarOptions& options = {}) {
    Engine().AddSystem(std::make_unique<runtime::TweenSystem>());
    // Doubled braces are literal JSON; each single pair takes the next argument in order, so a new
    // field needs its argument at the same place in the list. The text type gets its quotes from
    // the template, while the lists bring their own brackets.
    const std::string scene =
        fmt::format(R"({{"objects": [
      {{"name": "Bar", "components": [{{"type": "RectTransform"}}, {{"type": "ProgressBar",
        "_barRectTransform": "Bar/Root", "_fillImage": "Bar/Root/Fill", "_chipawayImage": "Bar/Root/Chip",
        "_flashImage": "Bar/Root/Flash", "_text": "Bar/Root/Text", "_visibilitySettings": {},
        "_configurationFlags": {}, "_flashImageActivationType": {}, "_textType": "{}", "_chipawayDecayRate": {},
        "_flashImageAnimationDuration": 0.2,
        "_gradient": {{"colorKeys": [{{"color": "#FF0000FF", "time": 0}}, {{"color": "#00FF00FF", "time": 1}}]}}}}],
       "children": [{{"name": "Root", "components": [{{"type": "RectTransform"}}], "children": [
         {{"name": "Chip", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
         {{"name": "Fill", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
         {{"name": "Flash", "components": [{{"type": "RectTransform"}}, {{"type": "Image", "color": "#FFFFFF00"}}]}},
         {{"name": "Text", "components": [{{"type": "RectTransform"}}, {{"type": "Label"}}]}}]}}]}}]}})",
                    options.visibility, options.configuration, options.flashOn, options.textType, options.decayRate);
    auto result = runtime::SceneLoader::LoadText(Engine(), scene, "scenes/BarTest.json", Engine().Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
    bar_ = Engine().Find("Bar")->GetComponent<ProgressBar>();
    Step();
  }
  // The fill and the strip show their fraction as the local x scale, so 1 is a full bar and 0.5
  // half of one.
  float ScaleOf(const char* child) {
    return Engine().Find(std::string("Bar/Root/") + child)->GetTransform().LocalScale().x;
  }
  // Reads Root, the child given to the component as its bar, and not the Bar object that holds the
  // component.
  bool Visible() { return Engine().Find("Bar/Root")->ActiveSelf(); }
  // The image is dereferenced unchecked, so the child must be Chip, Fill or Flash; Text carries a
  // label instead.
  runtime::Image& ImageOf(const char* child) {
    return *Engine().Find(std::string("Bar/Root/") + child)->GetComponent<runtime::Image>();
  }
  std::string Text() { return Engine().Find("Bar/Root/Text")->GetComponent<runtime::Label>()->Text(); }

  // Null until Load has found the component. It belongs to the loaded scene, so Restart makes it
  // stale until the next Load.
  ProgressBar* bar_ = nullptr;
};

TEST_F(ProgressBarTest, Setup_ClampsTheAmountAndPicksTheVisibility) {
  struct Case {
    const char* visibility;
    float start;
    float max;
    float amount;
    bool visible;
  };
  // The amount is clamped to the range from 0 to the maximum: 150 of 100 becomes 100, and -5 of 20
  // becomes 0. The clamped value also decides whether the bar counts as full, so 150 hides it and
  // 99 does not.
  const std::array<Case, 5> cases{{
      {R"(["StartEnabled"])", 150, 100, 100, true},
      {R"(["StartEnabled", "DisableWhenFull"])", 150, 100, 100, false},
      {R"(["StartEnabled", "DisableWhenFull"])", 99, 100, 99, true},
      {R"([])", 50, 100, 50, false},
      {R"(["StartEnabled"])", -5, 20, 0, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.visibility << " " << c.start << "/" << c.max);
    BarOptions options;
    options.visibility = c.visibility;
    Restart();
    Load(options);
    bar_->Setup(c.start, c.max);
    EXPECT_FLOAT_EQ(bar_->CurrentFillAmount(), c.amount);
    EXPECT_FLOAT_EQ(ScaleOf("Fill"), c.amount / c.max);
    EXPECT_FLOAT_EQ(ScaleOf("Chip"), c.amount / c.max);
    EXPECT_EQ(Visible(), c.visible);
  }
}

TEST_F(ProgressBarTest, DisableWhenFull_AReductionShowsTheBarAgain) {
  BarOptions options;
  options.visibility = R"(["StartEnabled", "DisableWhenFull"])";
  Load(options);
  bar_->Setup(10, 10);
  ASSERT_FALSE(Visible());
  bar_->ReduceProgressBarAmount(1);
  EXPECT_TRUE(Visible());
  // Filling up again by increases leaves it shown; only a set-up hides a full bar.
  bar_->IncreaseProgressBarAmount(5);
  EXPECT_TRUE(Visible());
  // The bar stood at 9 after the loss; adding 5 would give 14, and the amount stops at 10.
  EXPECT_FLOAT_EQ(bar_->CurrentFillAmount(), 10);
}

TEST_F(ProgressBarTest, Text_EachKindWritesItsForm) {
  struct Case {
    const char* type;
    float current;
    float max;
    const char* text;
  };
  // The percentage is cut, not rounded, so 99.9 gives 99%, while a large amount is rounded to
  // whole units without an exponent. With a maximum of 100 the percentages and the amounts have
  // the same numbers, which is why two kinds expect 50/100.
  const std::array<Case, 6> cases{{
      {"CurrentPercentage", 99.9f, 100, "99%"},
      {"CurrentPercentage", 0, 100, "0%"},
      {"CurrentPercentageAndTotalPercentage", 50, 100, "50/100"},
      {"CurrentAmount", 37.5f, 100, "37.5"},
      {"CurrentAmount", 1234567.8f, 2000000, "1234568"},
      {"CurrentAmountAndMaxAmount", 50, 100, "50/100"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.type << " " << c.current);
    BarOptions options;
    options.textType = c.type;
    Restart();
    Load(options);
    bar_->Setup(c.current, c.max);
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(ProgressBarTest, Text_OnlyWrittenOnChangesWhenSwitchedOn) {
  BarOptions options;
  // The empty list leaves out EnableText, the flag that lets later changes rewrite the label.
  options.configuration = R"([])";
  Load(options);
  bar_->Setup(100, 100);
  ASSERT_EQ(Text(), "100%");  // set-up always writes it
  bar_->ReduceProgressBarAmount(30);
  EXPECT_EQ(Text(), "100%");
}

TEST_F(ProgressBarTest, Chipaway_WaitsThenShrinksToTheLatestFill) {
  Load();
  bar_->Setup(100, 100);
  // The fill drops to 0.8 at once and the strip starts its wait at full width.
  bar_->ReduceProgressBarAmount(20);
  Step(15);  // 0.3 s
  bar_->ReduceProgressBarAmount(30);
  EXPECT_FLOAT_EQ(ScaleOf("Fill"), 0.5f);
  Step(9);  // 0.48 s after the first loss: the strip has not moved
  EXPECT_FLOAT_EQ(ScaleOf("Chip"), 1);
  // Now 0.68 s after the first loss but just 0.38 s after the second. The strip is already
  // shrinking, so the second loss did not start the wait again.
  Step(10);
  EXPECT_LT(ScaleOf("Chip"), 1);
  EXPECT_GT(ScaleOf("Chip"), 0.5f);
  Step(60);
  // The strip ends at 0.5, the fill after both losses, and not at the 0.8 that stood when its wait
  // began.
  EXPECT_FLOAT_EQ(ScaleOf("Chip"), 0.5f);
  EXPECT_FALSE(bar_->ChipawayInProgress());
}

TEST_F(ProgressBarTest, Chipaway_ADecayRateOfZeroSnapsToTheFill) {
  BarOptions options;
  // A rate of 0 means no gradual shrink: once the wait is over the strip jumps to the fill, here
  // from 1 to 0.6, and the chip-away ends.
  options.decayRate = 0;
  Load(options);
  bar_->Setup(100, 100);
  bar_->ReduceProgressBarAmount(40);
  Step(30);
  EXPECT_FLOAT_EQ(ScaleOf("Chip"), 0.6f);
  EXPECT_FALSE(bar_->ChipawayInProgress());
}

TEST_F(ProgressBarTest, Chipaway_AnIncreaseMovesTheStripAndTwoRoutinesEndAtTheFill) {
  Load();
  bar_->Setup(100, 100);
  bar_->ReduceProgressBarAmount(50);
  Step(5);
  bar_->IncreaseProgressBarAmount(20);
  // Read without a step in between: the increase from 0.5 to 0.7 moves the strip's value at once
  // and ends the chip-away, although the first loss is just 0.1 s old.
  EXPECT_FLOAT_EQ(bar_->ChipawayBarPercentage(), 0.7f);
  EXPECT_FALSE(bar_->ChipawayInProgress());
  bar_->ReduceProgressBarAmount(40);  // a second routine beside the first
  EXPECT_TRUE(bar_->ChipawayInProgress());
  // Two seconds cover both waits and the shrinking. Whichever routine finishes last, the strip has
  // to rest at 0.3, the fill after the last loss.
  Step(100);
  EXPECT_FLOAT_EQ(ScaleOf("Chip"), 0.3f);
  EXPECT_FLOAT_EQ(bar_->ChipawayBarPercentage(), 0.3f);
}

TEST_F(ProgressBarTest, Flash_PlaysOnTheChosenChangesAndFadesOut) {
  struct Case {
    const char* flashOn;
    bool onDecrease;
    bool onIncrease;
  };
  const std::array<Case, 3> cases{{
      {R"(["OnDecrease"])", true, false},
      {R"(["OnIncrease"])", false, true},
      {R"(["OnIncrease", "OnDecrease"])", true, true},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flashOn);
    BarOptions options;
    options.flashOn = c.flashOn;
    Restart();
    Load(options);
    bar_->Setup(50, 100);
    bar_->ReduceProgressBarAmount(10);
    Step();
    // One step after the change a flash is still near full strength, so an alpha above one half
    // tells whether it was started.
    EXPECT_EQ(ImageOf("Flash").Alpha() > 0.5f, c.onDecrease);
    // 20 steps are 0.4 s, twice the flash duration. Without this pause the flash of the loss could
    // still be seen when the increase is checked.
    Step(20);
    EXPECT_FLOAT_EQ(ImageOf("Flash").Alpha(), 0);
    bar_->IncreaseProgressBarAmount(10);
    Step();
    EXPECT_EQ(ImageOf("Flash").Alpha() > 0.5f, c.onIncrease);
  }
}

TEST_F(ProgressBarTest, Gradient_TheFillTakesTheColourAtItsFraction) {
  Load();
  bar_->Setup(100, 100);
  EXPECT_FLOAT_EQ(ImageOf("Fill").GetColor().g, 1);
  // A quarter is left, so the colour lies a quarter of the way from red at 0 to green at 1: red
  // 0.75, green 0.25.
  bar_->ReduceProgressBarAmount(75);
  EXPECT_NEAR(ImageOf("Fill").GetColor().r, 0.75f, 0.01f);
  EXPECT_NEAR(ImageOf("Fill").GetColor().g, 0.25f, 0.01f);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class ProgressBarViewTest : public GameFixture {
 protected:
  // The bar and its fill are the same image, so Bar gives both the fill amount and the colour. The
  // target stands at y 4 and the offset adds 1, which puts the view at y 5.
  void Load(const std::string& textType) {
    Engine().AddSystem(std::make_unique<runtime::TweenSystem>());
    const std::string scene = fmt::format(R"({{"objects": [
      {{"name": "Target", "position": [3, 4, 0]}},
      {{"name": "View", "components": [{{"type": "RectTransform"}}, {{"type": "ProgressBarView",
        "_barImage": "View/Bar", "_barFillImage": "View/Bar", "_barFlashImage": "View/Flash", "_barText": "View/Text",
        "_barTextType": "{}", "_barFollowTargetTransform": "Target", "_barFollowTargetBufferPosition": [0, 1, 0],
        "_barAnimationDuration": 0.2,
        "_barGradient": {{"colorKeys": [{{"color": "#FF0000FF", "time": 0}}, {{"color": "#00FF00FF", "time": 1}}]}}}}],
       "children": [
         {{"name": "Bar", "components": [{{"type": "RectTransform"}}, {{"type": "Image", "imageType": "Filled"}}]}},
         {{"name": "Flash", "components": [{{"type": "RectTransform"}}, {{"type": "Image", "color": "#FFFFFF00"}}]}},
         {{"name": "Text", "components": [{{"type": "RectTransform"}}, {{"type": "Label"}}]}}]}}]}})",
                                          textType);
    auto result =
        runtime::SceneLoader::LoadText(Engine(), scene, "scenes/ViewTest.json", Engine().Scenes().Templates());
    ASSERT_TRUE(result) << result.error;
    view_ = Engine().Find("View")->GetComponent<ProgressBarView>();
    Step();
  }
  runtime::Image& Bar() { return *Engine().Find("View/Bar")->GetComponent<runtime::Image>(); }
  std::string Text() { return Engine().Find("View/Text")->GetComponent<runtime::Label>()->Text(); }

  ProgressBarView* view_ = nullptr;
};

TEST_F(ProgressBarViewTest, View_SetupIsInstantAndUpdatesTweenTheFill) {
  Load("CurrentAmountAndMaxAmount");
  view_->SetupProgressBar(30, 60);
  // One step is enough for the half fill to show, well short of the 0.2 s an animated change
  // takes.
  Step();
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 0.5f);
  EXPECT_EQ(Text(), "30/60");
  view_->UpdateProgressBar(60, 60);
  // 0.04 s into the 0.2 s tween the fill has to lie strictly between the old and the new value; 15
  // more steps take it past the end.
  Step(2);
  EXPECT_GT(Bar().FillAmount(), 0.5f);
  EXPECT_LT(Bar().FillAmount(), 1);
  Step(15);
  EXPECT_FLOAT_EQ(Bar().FillAmount(), 1);
  EXPECT_FLOAT_EQ(Bar().GetColor().g, 1);
  // It hangs over its target with the offset.
  EXPECT_FLOAT_EQ(Engine().Find("View")->GetTransform().Position().y, 5);
}

TEST_F(ProgressBarViewTest, View_PresetsAndTextKinds) {
  Load("CurrentPercentage");
  view_->SetProgressBarTo70Percent();
  EXPECT_EQ(Text(), "70%");
  EXPECT_FLOAT_EQ(view_->BarPercentage(), 0.7f);
  // A maximum of 0 has no fraction to compute, and the text falls back to 0%.
  view_->UpdateProgressBar(5, 0);
  EXPECT_EQ(Text(), "0%");
}

}  // namespace
}  // namespace game::testing
