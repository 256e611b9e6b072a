// Pointer routing from touches and the mouse: top-most target, hidden panels, drags, clicks and widgets.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/scroll_rect.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace runtime::testing {
namespace {

using Raw = InputSystem::RawKind;

// Counts clicks on a button.
Button* MakeButton(UiFixture& ui, const char* name, GameObject* parent, Vec2 size, Vec2 position,
                   std::vector<std::string>& clicks) {
  GameObject* object = ui.MakeRect(name, parent, size, position);
  // The image is what a press hits: the "no raycast" case below turns off this component's flag,
  // and the tap then goes to the button behind.
  object->AddComponent<Image>();
  auto* button = object->AddComponent<Button>();
  // The listener keeps a reference to the caller's vector and the bare name pointer, so both must
  // outlive every click; the callers pass string literals.
  button->OnClick().AddListener([&clicks, name](const Argument&) { clicks.push_back(name); });
  return button;
}

// Records the drag events it is sent, beside a scroll view.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(const PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(const PointerEventData&) override {
    // Runs of drag events collapse into one entry, so a test can compare the whole list without
    // knowing how many frames the drag took.
    if (events.empty() || events.back() != "drag") events.push_back("drag");
  }
  void OnEndDrag(const PointerEventData&) override { events.push_back("end"); }
  std::vector<std::string> events;
};

TEST(PointerRouting, PointerRouting_TheTopMostTargetGetsTheClick) {
  struct Case {
    const char* name;
    Vec2 tap;            // screen pixels, origin bottom-left
    const char* hidden;  // how the front button is hidden, if at all
    std::vector<std::string> clicks;
  };
  // Back button centred at (270, 480), 200 x 100; the front one, drawn later, overlaps its right half.
  const std::array<Case, 7> cases{{
      {"overlap goes to the front", {330, 480}, "", {"Front"}},
      {"only the back one there", {200, 480}, "", {"Back"}},
      {"label on the front button still clicks it", {360, 480}, "", {"Front"}},
      {"nothing there", {20, 20}, "", {}},
      {"front at scale 0", {330, 480}, "scale", {"Back"}},
      {"front panel inactive", {330, 480}, "inactive", {"Back"}},
      {"front not a raycast target", {330, 480}, "no raycast", {"Back"}},
  }};
  // Each case builds its own fixture, so a panel hidden in one case cannot affect the next.
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    UiFixture ui;
    GameObject* canvas = ui.MakeCanvas();
    std::vector<std::string> clicks;
    MakeButton(ui, "Back", canvas, {200, 100}, {0, 0}, clicks);
    // The panel covers the whole screen but carries no image, so it blocks nothing itself: the tap
    // at (200, 480) passes through it to the back button.
    GameObject* panel = ui.MakeRect("Panel", canvas, {540, 960});
    // The front button spans x 270..470 and the back one 170..370, so a tap at x 330 is on both
    // and one at x 200 only on the back.
    Button* front = MakeButton(ui, "Front", panel, {200, 100}, {100, 0}, clicks);
    // The label's rectangle starts at x 360 (270 + 100 + 40 - 50), where the third case taps. That
    // click must still be recorded by the parent button.
    GameObject* text = ui.MakeRect("Text", &front->Object(), {100, 50}, {40, 0});
    text->AddComponent<Label>()->SetText("Go");
    // The panel stays active here and only its area collapses; the front button inherits the zero
    // scale from it.
    if (std::string(each.hidden) == "scale") panel->GetTransform().SetLocalScale({0, 0, 1});
    if (std::string(each.hidden) == "inactive") panel->SetActive(false);
    if (std::string(each.hidden) == "no raycast") {
      // Both graphics of the front button are switched off, so no part of it takes presses. The
      // tap at x 330 misses the label, which makes the image's flag the deciding one.
      front->Object().GetComponent<Image>()->SetRaycastTarget(false);
      text->GetComponent<Label>()->SetRaycastTarget(false);
    }
    ui.Tap(each.tap);
    EXPECT_EQ(clicks, each.clicks);
  }
}

TEST(PointerRouting, PointerRouting_ReleasingOutsideOrNotInteractableGivesNoClick) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  std::vector<std::string> clicks;
  Button* button = MakeButton(ui, "Button", canvas, {200, 100}, {0, 0}, clicks);
  ui.Touch(Raw::TouchDown, 3, {270, 480});
  ui.Frame();
  EXPECT_TRUE(button->IsPressed());
  // The same finger id has to pair the release with its press. At y 100 the finger is well below
  // the button, which spans y 430..530.
  ui.Touch(Raw::TouchUp, 3, {270, 100});
  ui.Frame();
  EXPECT_TRUE(clicks.empty());
  // A release elsewhere gives no click but must still clear the pressed state, or the button would
  // stay down.
  EXPECT_FALSE(button->IsPressed());

  button->SetInteractable(false);
  ui.Tap({270, 480});
  EXPECT_TRUE(clicks.empty());
  button->SetInteractable(true);
  ui.Tap({270, 480});
  // Exactly one entry: neither the release outside nor the tap while disabled left a click behind
  // to be delivered later.
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST(PointerRouting, PointerRouting_MouseClicksToo) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  std::vector<std::string> clicks;
  MakeButton(ui, "Button", canvas, {200, 100}, {0, 0}, clicks);
  InputSystem* input = ui.GetEngine().GetSystem<InputSystem>();
  input->Push({Raw::MouseDown, 0, {270, 480}, {}, 0});
  ui.Frame();
  input->Push({Raw::MouseUp, 0, {270, 480}, {}, 0});
  ui.Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

// The host mirrors the first finger onto the mouse, as phones do: one press is one click, not two.
TEST(PointerRouting, PointerRouting_AFingerMirroredOntoTheMouseClicksOnce) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  std::vector<std::string> clicks;
  MakeButton(ui, "Button", canvas, {200, 100}, {0, 0}, clicks);
  InputSystem* input = ui.GetEngine().GetSystem<InputSystem>();
  // Both presses are queued before the same frame, with the same id and position, so the input
  // system has to merge them rather than rely on their arriving apart.
  input->Push({Raw::TouchDown, 0, {270, 480}, {}, 0});
  input->Push({Raw::MouseDown, 0, {270, 480}, {}, 0});
  ui.Frame();
  input->Push({Raw::TouchUp, 0, {270, 480}, {}, 0});
  input->Push({Raw::MouseUp, 0, {270, 480}, {}, 0});
  // The second frame gives a late duplicate click the chance to show up.
  ui.Frame(2);
  EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

// Plain pointers to components in the fixture's scene, usable only while that fixture is alive.
struct ScrollScene {
  ScrollRect* scroll;
  DragRecorder* recorder;
  RectTransform* content;
};

// A 300 x 200 horizontal scroll view centred on the screen (x 120..420), content 900 wide from its left edge.
ScrollScene MakeScroll(UiFixture& ui, GameObject* canvas, std::vector<std::string>& clicks) {
  GameObject* view = ui.MakeRect("View", canvas, {300, 200});
  view->AddComponent<Image>();
  auto* scroll = view->AddComponent<ScrollRect>();
  auto* recorder = view->AddComponent<DragRecorder>();
  GameObject* content = ui.MakeRect("Content", view, {900, 200});
  auto* rect = content->GetComponent<RectTransform>();
  // With anchor and pivot both at the left middle, the anchored x is 0 when the content's left
  // edge meets the view's. It goes negative as the content scrolls left, down to 300 - 900 = -600.
  rect->SetAnchors({0, 0.5f}, {0, 0.5f});
  rect->SetPivot({0, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  scroll->SetContent(rect);
  scroll->SetVertical(false);
  MakeButton(ui, "Item", content, {100, 100}, {-400, 0}, clicks);  // the content's first 100 units
  return {scroll, recorder, rect};
}

TEST(PointerRouting, PointerRouting_DragOverAButtonScrollsTheViewAndCancelsTheClick) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  std::vector<std::string> clicks;
  ScrollScene scene = MakeScroll(ui, canvas, clicks);
  ui.Touch(Raw::TouchDown, 1, {170, 480});  // on the item (x 120..220)
  ui.Frame();
  for (int32_t i = 1; i <= 10; ++i) {
    // The last step puts the finger at x 70, outside the view (120..420), so the drag must go on
    // after leaving it. The y of 481 adds a small vertical movement that the view has to ignore.
    ui.Touch(Raw::TouchMove, 1, {170.0f - 10.0f * i, 481});
    ui.Frame();
  }
  // The content follows the finger from where it was pressed, along x only.
  EXPECT_NEAR(scene.content->AnchoredPosition().x, -100, 1e-3f);
  EXPECT_NEAR(scene.content->AnchoredPosition().y, 0, 1e-3f);
  ui.Touch(Raw::TouchUp, 1, {70, 481});
  ui.Frame();
  // The item has scrolled along to x 20..120, so the finger at 70 is still over its rectangle. It
  // is the drag, not a release elsewhere, that cancels the click.
  EXPECT_TRUE(clicks.empty());
  // The helper beside the scroll view saw the same drag.
  EXPECT_EQ(scene.recorder->events, (std::vector<std::string>{"begin", "drag", "end"}));
  // Released while moving: inertia carries the content on, slower each frame.
  EXPECT_LT(scene.scroll->Velocity().x, 0);
  const float released = scene.content->AnchoredPosition().x;
  ui.Frame(5);
  EXPECT_LT(scene.content->AnchoredPosition().x, released);
  scene.scroll->SetVelocity({});
  const float stopped = scene.content->AnchoredPosition().x;
  ui.Frame(5);
  // Equality is exact because nothing should move the content at all: the velocity is zero and the
  // position lies inside the scroll range, so no spring pulls on it.
  EXPECT_EQ(scene.content->AnchoredPosition().x, stopped);
}

TEST(PointerRouting, PointerRouting_ASmallWobbleStillClicksInsideAScrollView) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  std::vector<std::string> clicks;
  ScrollScene scene = MakeScroll(ui, canvas, clicks);
  ui.Touch(Raw::TouchDown, 1, {170, 480});
  ui.Frame();
  ui.Touch(Raw::TouchMove, 1, {174, 481});  // under the drag threshold
  ui.Frame();

  ui.Touch(Raw::TouchUp, 1, {174, 481});
  ui.Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"Item"});
  // No begin event either: below the threshold the movement is not a drag for any handler on the
  // view.
  EXPECT_TRUE(scene.recorder->events.empty());
}

TEST(PointerRouting, PointerRouting_ElasticEdgeSpringsBack) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  std::vector<std::string> clicks;
  ScrollScene scene = MakeScroll(ui, canvas, clicks);
  // The press lands on bare content, right of the item (x 120..220). The content already rests at
  // its left limit, so every move to the right pulls it past the edge.
  ui.Touch(Raw::TouchDown, 1, {300, 480});
  ui.Frame();
  for (int32_t i = 1; i <= 10; ++i) {
    ui.Touch(Raw::TouchMove, 1, {300.0f + 10.0f * i, 480});
    ui.Frame();
  }
  // Pulled 100 past the left edge: the rubber band gives less than that.
  const float pulled = scene.content->AnchoredPosition().x;
  // Above 0 rules out a hard stop at the edge, and below 100 rules out following the finger
  // freely.
  EXPECT_GT(pulled, 0);
  EXPECT_LT(pulled, 100);
  ui.Touch(Raw::TouchUp, 1, {400, 480});
  ui.Frame(60);
  EXPECT_NEAR(scene.content->AnchoredPosition().x, 0, 0.5f);
}

TEST(Widgets, Widgets_SliderAndToggleRaiseValueChangedExceptWhenToldNotTo) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* track = ui.MakeRect("Slider", canvas, {200, 40});
  track->AddComponent<Image>();
  GameObject* fill = ui.MakeRect("Fill", track, {0, 0});
  auto* slider = track->AddComponent<Slider>();
  std::vector<float> values;
  // std::get throws when the argument holds another type, so these listeners also check that a
  // slider sends a float and a toggle a bool.
  slider->OnValueChanged().AddListener([&](const Argument& value) { values.push_back(std::get<float>(value)); });
  GameObject* toggleObject = ui.MakeRect("Toggle", canvas, {50, 50}, {0, 200});
  toggleObject->AddComponent<Image>();
  auto* toggle = toggleObject->AddComponent<Toggle>();
  std::vector<bool> states;
  toggle->OnValueChanged().AddListener([&](const Argument& value) { states.push_back(std::get<bool>(value)); });
  (void)fill;

  slider->SetValueWithoutNotify(0.25f);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(states.empty());
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f);

  // Press at three quarters of the track (x 170..370), then drag to the far right.
  ui.Touch(Raw::TouchDown, 1, {320, 480});
  ui.Frame();
  // (320 - 170) / 200 = 0.75: the press alone sets the value, before any drag.
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  ui.Touch(Raw::TouchMove, 1, {420, 480});
  ui.Frame();
  ui.Touch(Raw::TouchUp, 1, {420, 480});
  ui.Frame();
  // One change for the press and one for the drag. The drag ends 50 past the track, where the
  // value is held at 1, and the release at the same spot adds nothing.
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(values.back(), 1.0f);

  ui.Tap({270, 680});
  ui.Tap({270, 680});
  // The toggle was set to off above without notice, so the first tap turns it on and the second
  // off.
  EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

TEST(Widgets, Widgets_PressedButtonFadesToItsPressedTint) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  std::vector<std::string> clicks;
  Button* button = MakeButton(ui, "Button", canvas, {200, 100}, {0, 0}, clicks);
  auto* image = button->Object().GetComponent<Image>();
  ui.Touch(Raw::TouchDown, 1, {270, 480});
  // The finger stays down through all ten frames, which gives the tint time to fade in; a single
  // frame could catch it near its start.
  ui.Frame(10);
  EXPECT_LT(image->DrawColor().r, 0.9f);
  ui.Touch(Raw::TouchUp, 1, {270, 480});
  ui.Frame(10);
  EXPECT_FLOAT_EQ(image->DrawColor().r, 1.0f);
  button->SetInteractable(false);
  ui.Frame(10);
  // The disabled tint is checked in alpha, the pressed one in red, so the two states are told
  // apart.
  EXPECT_LT(image->DrawColor().a, 0.9f);
}

}  // namespace
}  // namespace runtime::testing
