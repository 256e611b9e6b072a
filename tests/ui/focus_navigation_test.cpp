// Menus by keys and pad: where the focus starts, how it moves, what a press does, and what it skips.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace runtime::testing {
namespace {

using Raw = InputSystem::RawKind;

// A panel laid out like the options screen: a slider with a switch beside it, then two buttons side by side,
// then a wide button; and, outside the panel, a button the focus must never reach.
//
//   Slider      Toggle
//   Left        Right
//   Wide
class FocusNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas_ = ui_.MakeCanvas();
    panel_ = ui_.MakeRect("Panel", canvas_, {300, 400});
    slider_ = Widget<Slider>("Slider", {160, 30}, {-50, 120});
    toggle_ = Widget<Toggle>("Toggle", {60, 30}, {100, 120});
    left_ = MakeButton("Left", {120, 50}, {-70, 40});
    right_ = MakeButton("Right", {120, 50}, {70, 40});
    wide_ = MakeButton("Wide", {260, 50}, {0, -60});
    GameObject* outside = ui_.MakeRect("Outside", canvas_, {100, 50}, {0, -300});
    outside->AddComponent<Image>();
    outside->AddComponent<Button>()->OnClick().AddListener([this](const Argument&) { clicks_.push_back("Outside"); });
    slider_->SetValueWithoutNotify(0.5f);
    slider_->OnValueChanged().AddListener([this](const Argument&) { ++slides_; });
    ui_.Frame();
  }

  template <class T>
  T* Widget(const char* name, Vec2 size, Vec2 position) {
    GameObject* object = ui_.MakeRect(name, panel_, size, position);
    object->AddComponent<Image>();
    return object->AddComponent<T>();
  }
  Button* MakeButton(const char* name, Vec2 size, Vec2 position) {
    auto* button = Widget<Button>(name, size, position);
    button->OnClick().AddListener([this, name](const Argument&) { clicks_.push_back(name); });
    return button;
  }

  FocusNavigator& Navigator() { return ui_.Events().Navigator(); }
  std::string Focused() {
    Selectable* focused = Navigator().Focused();
    return focused != nullptr ? focused->Object().Name() : "<none>";
  }
  // Press and release over two frames, as a player's tap on a key.
  void Key(const std::string& key) {
    InputSystem::Current()->Push({Raw::KeyDown, 0, {}, key, 0});
    ui_.Frame();
    InputSystem::Current()->Push({Raw::KeyUp, 0, {}, key, 0});
    ui_.Frame();
  }

  UiFixture ui_;
  GameObject* canvas_ = nullptr;
  GameObject* panel_ = nullptr;
  Slider* slider_ = nullptr;
  Toggle* toggle_ = nullptr;
  Button* left_ = nullptr;
  Button* right_ = nullptr;
  Button* wide_ = nullptr;
  std::vector<std::string> clicks_;
  int slides_ = 0;
};

TEST_F(FocusNavigation, Focus_StartsOnThePanelsFirstButtonAndNowhereWithoutAPanel) {
  EXPECT_EQ(Focused(), "<none>");
  Key("return");
  Key("down");
  EXPECT_TRUE(clicks_.empty()) << "with no panel the keys belong to the game";

  Navigator().SetRoot(panel_);
  EXPECT_EQ(Focused(), "Left") << "the first button, though a slider and a switch come before it";
  Navigator().SetRoot(nullptr);
  EXPECT_EQ(Focused(), "<none>");
}

TEST_F(FocusNavigation, Focus_KeysAndPadMoveToTheNearestWidgetThatWay) {
  struct Case {
    const char* key;
    const char* focused;
  };
  // From Left: the first key only shows the ring there; then around the panel by arrows, the same by the pad,
  // Tab in hierarchy order and Shift+Tab back.
  const std::array<Case, 20> cases{{
      {"tab", "Left"},      {"right", "Right"},     {"right", "Right"},  // nothing further right: stays
      {"up", "Toggle"},     {"left", "Slider"},     {"down", "Left"},
      {"down", "Wide"},     {"down", "Slider"},  // past the bottom the focus wraps round to the top
      {"up", "Wide"},                            // and back
      {"pad_up", "Left"},   {"pad_right", "Right"}, {"pad_down", "Wide"},
      {"pad_left", "Wide"}, {"tab", "Slider"},  // Tab wraps from the last widget to the first
      {"tab", "Toggle"},    {"tab", "Left"},        {"tab", "Right"},
      {"backtab", "Left"},  {"backtab", "Toggle"},  {"backtab", "Slider"},
  }};
  Navigator().SetRoot(panel_);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.key);
    Key(each.key);
    EXPECT_EQ(Focused(), each.focused);
  }
  EXPECT_TRUE(clicks_.empty());
}

TEST_F(FocusNavigation, Focus_ReturnSpaceAndAPressAndLeftRightSlide) {
  Navigator().SetRoot(panel_);
  Key("return");
  Key("space");
  Key("pad_a");
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Left", "Left", "Left"}));

  Navigator().Focus(toggle_);
  ASSERT_TRUE(toggle_->IsOn());
  Key("return");
  EXPECT_FALSE(toggle_->IsOn()) << "a press flips a focused switch";

  Navigator().Focus(slider_);
  Key("right");
  EXPECT_FLOAT_EQ(slider_->Value(), 0.6f) << "a tenth of the range";
  Key("pad_left");
  Key("left");
  EXPECT_FLOAT_EQ(slider_->Value(), 0.4f);
  EXPECT_EQ(Focused(), "Slider") << "sliding keeps the focus";
  for (int i = 0; i < 8; ++i) Key("left");
  EXPECT_FLOAT_EQ(slider_->Value(), 0.0f) << "held at the end";
  EXPECT_EQ(slides_, 7) << "a key that cannot move the value raises no change";
  Key("return");
  EXPECT_EQ(clicks_.size(), 3u) << "a press on a slider does nothing";
}

TEST_F(FocusNavigation, Focus_AHeldDirectionRepeatsAfterAMoment) {
  Navigator().Focus(slider_);  // no root yet: ignored
  Navigator().SetRoot(panel_);
  Key("tab");  // the first key only shows the ring
  Navigator().Focus(slider_);
  slider_->SetValueWithoutNotify(0);
  InputSystem::Current()->Push({Raw::KeyDown, 0, {}, "right", 0});
  ui_.Frame();
  EXPECT_FLOAT_EQ(slider_->Value(), 0.1f) << "at once on the press";
  ui_.Frame(15);  // 0.3 s: still within the delay
  EXPECT_FLOAT_EQ(slider_->Value(), 0.1f);
  ui_.Frame(10);  // 0.5 s: past the delay, one step every 0.08 s
  EXPECT_GT(slider_->Value(), 0.15f);
  EXPECT_LT(slider_->Value(), 0.35f);
  InputSystem::Current()->Push({Raw::KeyUp, 0, {}, "right", 0});
  ui_.Frame();
  const float released = slider_->Value();
  ui_.Frame(30);
  EXPECT_FLOAT_EQ(slider_->Value(), released);
}

TEST_F(FocusNavigation, Focus_SkipsWhatCannotBePressedAndFollowsTheFinger) {
  toggle_->SetInteractable(false);
  left_->Object().SetActive(false);
  Navigator().SetRoot(panel_);
  EXPECT_EQ(Focused(), "Right") << "the first live, interactable button";
  Key("tab");  // the first key shows the ring where the focus is
  EXPECT_EQ(Focused(), "Right");
  Key("up");
  EXPECT_EQ(Focused(), "Slider") << "over the switch that cannot be pressed";

  Navigator().Focus(wide_);
  wide_->SetInteractable(false);
  ui_.Frame();
  EXPECT_EQ(Focused(), "Right") << "a focused widget that stops taking presses hands the focus to the nearest";

  // Wide at (270, 420) on the 540 x 960 screen at scale 1.
  wide_->SetInteractable(true);
  ui_.Tap({270, 420});
  EXPECT_EQ(Focused(), "Wide") << "the focus moves to the widget a finger pressed";
  ui_.Tap({270, 180});
  EXPECT_EQ(Focused(), "Wide") << "a press outside the panel leaves it";
  EXPECT_EQ(clicks_, (std::vector<std::string>{"Wide", "Outside"}));
}

}  // namespace
}  // namespace runtime::testing
