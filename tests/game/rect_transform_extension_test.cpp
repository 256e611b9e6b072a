// The UI rectangle helpers: a pivot change that leaves the rectangle where it is, and the sixteen anchor presets.
#include <gtest/gtest.h>

#include <array>

#include "game/util/rect_transform_extension.h"
#include "runtime/core/transform.h"
#include "tests/ui/ui_fixture.h"

namespace game::testing {
namespace {

using runtime::Vec2;

// Checks the UI rectangle helpers on live objects from the UI fixture. The pivot test takes the
// world corners before and after SetPivot, with a frame run ahead of each reading, and expects
// them to agree under rotation and scale. The preset test calls its sixteen functions through a
// table of pointers and looks at the anchors, and at the values a preset must leave alone.
TEST(RectTransformExtension, RectTransformExtension_SetPivotKeepsTheRectangleInPlace) {
  struct Case {
    const char* name;
    Vec2 pivot;
    float rotation;
    runtime::Vec3 scale;
  };
  // For the scaled row the pivot goes from the centre to {1, 1} on an 80 by 40 box scaled by 2 and
  // 0.5. The pivot point therefore moves by 0.5 * 80 * 2 = 80 across and 0.5 * 40 * 0.5 = 10 up,
  // and the position has to take up exactly that. With a rotation the same offset must be turned
  // as well.
  const std::array<Case, 5> cases{{{"to a corner", {0, 0}, 0, {1, 1, 1}},
                                   {"to the top right, scaled", {1, 1}, 0, {2, 0.5f, 1}},
                                   {"turned a quarter", {0, 1}, 90, {1, 1, 1}},
                                   {"turned backwards and scaled", {0.25f, 0.75f}, -30, {1.5f, 1.5f, 1}},
                                   {"the same pivot", {0.5f, 0.5f}, 45, {1, 1, 1}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new UI for each row, so no pivot or position carries over from the row before.
    runtime::testing::UiFixture ui;
    runtime::GameObject* canvas = ui.MakeCanvas();
    runtime::GameObject* object = ui.MakeRect("Box", canvas, {80, 40}, {30, -20});
    object->GetTransform().SetLocalRotation(c.rotation);
    object->GetTransform().SetLocalScale(c.scale);
    ui.Frame();
    auto* rect = object->GetComponent<runtime::RectTransform>();
    const auto before = rect->WorldCorners();
    RectTransformExtension::SetPivot(*rect, c.pivot);
    ui.Frame();
    EXPECT_FLOAT_EQ(rect->Pivot().x, c.pivot.x);
    EXPECT_FLOAT_EQ(rect->Pivot().y, c.pivot.y);
    const auto after = rect->WorldCorners();
    for (size_t i = 0; i < before.size(); ++i) {
      // The corners pass through rotation and scale, so they get a small tolerance, while the
      // pivot is stored as given and compared more tightly.
      EXPECT_NEAR(after[i].x, before[i].x, 1e-3f) << "corner " << i;
      EXPECT_NEAR(after[i].y, before[i].y, 1e-3f) << "corner " << i;
    }
  }
}

TEST(RectTransformExtension, RectTransformExtension_AnchorPresetsSetOnlyTheAnchors) {
  using Preset = void (*)(runtime::RectTransform&);
  struct Case {
    const char* name;
    Preset preset;
    Vec2 min;
    Vec2 max;
  };
  using E = RectTransformExtension;
  // The vertical axis runs upwards, so 1 is the top edge. Equal minimum and maximum pin the
  // rectangle to a point; where they differ it stretches along that axis, as TopStretch does from
  // x 0 to x 1.
  const std::array<Case, 16> cases{{
      {"TopLeft", &E::SetTopLeftAnchor, {0, 1}, {0, 1}},
      {"TopCenter", &E::SetTopCenterAnchor, {0.5f, 1}, {0.5f, 1}},
      {"TopRight", &E::SetTopRightAnchor, {1, 1}, {1, 1}},
      {"TopStretch", &E::SetTopStretchAnchor, {0, 1}, {1, 1}},
      {"MiddleLeft", &E::SetMiddleLeftAnchor, {0, 0.5f}, {0, 0.5f}},
      {"MiddleCenter", &E::SetMiddleCenterAnchor, {0.5f, 0.5f}, {0.5f, 0.5f}},
      {"MiddleRight", &E::SetMiddleRightAnchor, {1, 0.5f}, {1, 0.5f}},
      {"MiddleStretch", &E::SetMiddleStretchAnchor, {0, 0.5f}, {1, 0.5f}},
      {"BottomLeft", &E::SetBottomLeftAnchor, {0, 0}, {0, 0}},
      {"BottomCenter", &E::SetBottomCenterAnchor, {0.5f, 0}, {0.5f, 0}},
      {"BottomRight", &E::SetBottomRightAnchor, {1, 0}, {1, 0}},
      {"BottomStretch", &E::SetBottomStretchAnchor, {0, 0}, {1, 0}},
      {"StretchLeft", &E::SetStretchLeftAnchor, {0, 0}, {0, 1}},
      {"StretchCenter", &E::SetStretchCenterAnchor, {0.5f, 0}, {0.5f, 1}},
      {"StretchRight", &E::SetStretchRightAnchor, {1, 0}, {1, 1}},
      {"StretchStretch", &E::SetStretchStretchAnchor, {0, 0}, {1, 1}},
  }};
  // One rectangle serves all the rows, so each preset must write both anchors in full. MiddleLeft,
  // coming after TopStretch, has to bring the maximum x back from 1 to 0.
  runtime::testing::UiFixture ui;
  runtime::GameObject* canvas = ui.MakeCanvas();
  auto* rect = ui.MakeRect("Box", canvas, {80, 40}, {30, -20})->GetComponent<runtime::RectTransform>();
  // An uneven pivot that matches none of the anchor values, so a preset that also set the pivot
  // would be noticed.
  rect->SetPivot({0.2f, 0.7f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.preset(*rect);
    EXPECT_FLOAT_EQ(rect->AnchorMin().x, c.min.x);
    EXPECT_FLOAT_EQ(rect->AnchorMin().y, c.min.y);
    EXPECT_FLOAT_EQ(rect->AnchorMax().x, c.max.x);
    EXPECT_FLOAT_EQ(rect->AnchorMax().y, c.max.y);
    EXPECT_FLOAT_EQ(rect->Pivot().x, 0.2f) << "the pivot stays";
    EXPECT_FLOAT_EQ(rect->SizeDelta().x, 80) << "the size delta stays";
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 30) << "the anchored position stays";
  }
}

}  // namespace
}  // namespace game::testing
