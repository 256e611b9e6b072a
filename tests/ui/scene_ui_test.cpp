// A UI built from scene data: every widget's fields, a designer-bound click, and a scripted tap changing a label.
#include <gtest/gtest.h>

#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/type_registry.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

namespace runtime::testing {
namespace {

// Checks that a scene given as JSON text becomes working widgets, and that bad widget data is
// refused with an exact error. One test loads this scene into a UiFixture, runs a frame, reads the
// widgets back by path, then taps the button whose onClick entry rewrites the title. The other
// loads small broken scenes and compares whole error strings. The reference resolution equals the
// fixture's default 540 x 960 screen, so scene units and touch pixels match one to one.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [
     {"type": "RectTransform"}, {"type": "Canvas"},
     {"type": "CanvasScaler", "referenceResolution": [540, 960], "matchWidthOrHeight": 0.5}],
   "children": [
     {"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 80]},
        {"type": "Label", "text": "Ready", "fontSize": 40, "alignment": "MiddleCenter", "color": "#FFD700FF"}]},
     {"name": "Play", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -100]},
        {"type": "Image", "color": [0.2, 0.6, 0.3, 1], "imageType": "Filled", "fillAmount": 0.5},
        {"type": "Button", "colors": {"pressedColor": "#808080FF", "fadeDuration": 0},
         "onClick": [{"target": "Canvas/Title", "type": "Label", "operation": "SetText", "argument": "Go!"}]}]},
     {"name": "Volume", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 30], "anchoredPosition": [0, -300]},
        {"type": "Slider", "value": 0.4, "wholeNumbers": false, "direction": "LeftToRight"}]},
     {"name": "Music", "components": [
        {"type": "RectTransform", "sizeDelta": [40, 40], "anchoredPosition": [0, -400]},
        {"type": "Image"}, {"type": "Toggle", "isOn": false, "targetGraphic": "Canvas/Music"}]}
   ]}
]})";

TEST(SceneUi, SceneUi_WidgetsLoadFromSceneDataAndATapRunsTheBoundOperation) {
  UiFixture ui;
  auto result =
      SceneLoader::LoadText(ui.GetEngine(), kScene, "scenes/UiTest.json", ui.GetEngine().Scenes().Templates());
  // Stops the test here on a failed load, because the Find results below are dereferenced without
  // a null check.
  ASSERT_TRUE(result) << result.error;
  ui.Frame();
  auto* title = ui.GetEngine().Find("Canvas/Title")->GetComponent<Label>();
  EXPECT_EQ(title->Text(), "Ready");
  EXPECT_EQ(title->GetAlignment(), Label::Alignment::MiddleCenter);
  EXPECT_FLOAT_EQ(ui.GetEngine().Find("Canvas/Play")->GetComponent<Image>()->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(ui.GetEngine().Find("Canvas/Volume")->GetComponent<Slider>()->Value(), 0.4f);
  EXPECT_FALSE(ui.GetEngine().Find("Canvas/Music")->GetComponent<Toggle>()->IsOn());
  // The title hangs from the top edge across the whole width.
  const auto corners = ui.GetEngine().Find("Canvas/Title")->GetComponent<RectTransform>()->WorldCorners();
  // Corner 1 is the top left and corner 2 the top right. Anchors from 0 to 1 across 540 with a
  // sizeDelta of 0 give a width of 540, and a pivot at the top puts the upper edge at 960.
  EXPECT_NEAR(corners[1].y, 960, 1e-3f);
  EXPECT_NEAR(corners[2].x - corners[1].x, 540, 1e-3f);

  // The centre is (270, 480), so the button is centred at y = 480 - 100 = 380. Tap runs a frame
  // after the press and another after the release, so the click has been handled when it returns.
  ui.Tap({270, 380});  // the play button: 100 below the centre
  EXPECT_EQ(title->Text(), "Go!");
}

TEST(SceneUi, SceneUi_BadWidgetDataIsALoadErrorNamingThePlace) {
  struct Case {
    const char* scene;
    const char* error;
  };
  // Three kinds of mistake: an unknown enum name, a value of the wrong JSON type, and an unknown
  // key inside a nested object. Each message starts with the name passed to LoadText, then gives
  // the path with indices counted from 0.
  const std::array<Case, 3> cases{{
      {R"({"objects": [{"name": "A", "components": [{"type": "Label", "alignment": "Sideways"}]}]})",
       "scenes/Bad.json: objects[0].components[0].alignment: unknown value \"Sideways\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image", "fillAmount": "full"}]}]})",
       "scenes/Bad.json: objects[0].components[0].fillAmount: expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "colors": {"shade": 1}}]}]})",
       "scenes/Bad.json: objects[0].components[0].colors.shade: unknown field"},
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.scene);
    // A new engine for each case, so nothing from one load can affect the next.
    UiFixture ui;
    auto result =
        SceneLoader::LoadText(ui.GetEngine(), each.scene, "scenes/Bad.json", ui.GetEngine().Scenes().Templates());
    EXPECT_EQ(result.error, each.error);
  }
}

}  // namespace
}  // namespace runtime::testing
