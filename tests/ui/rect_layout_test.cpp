// Anchored layout, world corners, the canvas scaler, layout groups and the content-size fitter.
#include <gtest/gtest.h>

#include <array>

#include "runtime/ui/canvas_scaler.h"
#include "runtime/ui/content_size_fitter.h"
#include "runtime/ui/horizontal_layout_group.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/vertical_layout_group.h"
#include "tests/ui/ui_fixture.h"

namespace runtime::testing {
namespace {

// A failure is reported at these lines rather than at the caller's, so tests that loop over cases
// add a trace with the case's name.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The size is the anchor span times the parent's size plus the size delta, and the anchored
// position offsets the pivot from its place within the anchors. For "stretch width, top" that
// gives 1 x 200 + 0 = 200 wide and 0 x 100 + 30 = 30 high. The pivot is on the top edge at 530 - 5
// = 525, so the bottom is at 495.
TEST(RectLayout, RectLayout_AnchorsPivotsAndSizesUnderAParent) {
  struct Case {
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 sizeDelta;
    Vec2 anchoredPosition;
    Vec2 size;        // expected
    Vec2 bottomLeft;  // expected, screen pixels
  };
  // The parent is a 200 x 100 rectangle centred on a 540 x 960 screen: x 170..370, y 430..530.
  const std::array<Case, 7> cases{{
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 10}, {0, 0}, {20, 10}, {260, 475}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {20, 10}, {5, 5}, {20, 10}, {175, 435}},
      {"top-right, pivot top-right", {1, 1}, {1, 1}, {1, 1}, {20, 10}, {0, 0}, {20, 10}, {350, 520}},
      {"stretch all", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 100}, {170, 430}},
      {"stretch with inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {180, 90}, {180, 435}},
      {"stretch width, top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -5}, {200, 30}, {170, 495}},
      {"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {10, 0}, {100, 100}, {180, 430}},
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    UiFixture ui;
    GameObject* canvas = ui.MakeCanvas();
    GameObject* parent = ui.MakeRect("Parent", canvas, {200, 100});
    GameObject* child = ui.MakeRect("Child", parent, {0, 0});
    auto* rect = child->GetComponent<RectTransform>();
    rect->SetAnchors(each.anchorMin, each.anchorMax);
    rect->SetPivot(each.pivot);
    rect->SetSizeDelta(each.sizeDelta);
    rect->SetAnchoredPosition(each.anchoredPosition);
    ExpectNear(rect->Size(), each.size);
    // Corner 0 is the bottom-left and corner 2 the top-right. World units equal screen pixels here
    // because the canvas has scale 1.
    ExpectNear(rect->WorldCorners()[0], each.bottomLeft);
    ExpectNear(rect->WorldCorners()[2], each.bottomLeft + each.size);
  }
}

TEST(RectLayout, RectLayout_ChildrenFollowWhenTheParentGrowsAndScales) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* parent = ui.MakeRect("Parent", canvas, {200, 100});
  GameObject* child = ui.MakeRect("Child", parent, {10, 10});
  auto* rect = child->GetComponent<RectTransform>();
  rect->SetAnchors({1, 1}, {1, 1});
  rect->SetPivot({1, 1});
  parent->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
  ExpectNear(rect->WorldCorners()[2], {470, 580});  // still at the parent's top-right corner
  // The stored offset from the anchor does not change when the parent grows; only the world
  // corners derived from it do.
  EXPECT_EQ(rect->AnchoredPosition(), (Vec2{0, 0}));

  parent->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  // The parent shrinks about its centre (270, 480): half of its 200 x 100 half-extents gives 370
  // and 530. The child is then 5 x 5 pixels, x 365..370 and y 525..530, which holds the point
  // tested next.
  ExpectNear(rect->WorldCorners()[2], {370, 530});
  EXPECT_TRUE(rect->ContainsWorldPoint({367, 527}));
  parent->GetTransform().SetLocalScale({0, 0, 1});
  // At scale 0 the whole parent collapses onto this very point, and it must still not count as a
  // hit.
  EXPECT_FALSE(rect->ContainsWorldPoint({270, 480}));
}

TEST(RectLayout, RectLayout_MovingTheTransformUpdatesTheAnchoredPosition) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* panel = ui.MakeRect("Panel", canvas, {100, 100}, {10, 20});
  panel->GetTransform().SetPosition({300, 500, 0});
  // The anchor is the canvas centre (270, 480), so the new position gives 300 - 270 = 30 and 500 -
  // 480 = 20.
  ExpectNear(panel->GetComponent<RectTransform>()->AnchoredPosition(), {30, 20});
}

// The factor is the width ratio to the power (1 - match) times the height ratio to the power
// match. With ratios 2 and 1 at match 0.5 that is the square root of 2. With 2/3 and 3/2 it is
// exactly 1, where a plain average would give about 1.08.
TEST(CanvasScaler, CanvasScaler_ScaleFactorForScreenSizes) {
  struct Case {
    Vec2 screen;
    Vec2 reference;
    float match;
    float expected;
  };
  const std::array<Case, 6> cases{{
      {{540, 960}, {540, 960}, 0.5f, 1.0f},
      {{1080, 1920}, {540, 960}, 0.5f, 2.0f},
      {{1080, 960}, {540, 960}, 0.0f, 2.0f},  // width only
      {{1080, 960}, {540, 960}, 1.0f, 1.0f},  // height only
      {{1080, 960}, {540, 960}, 0.5f, 1.41421356f},
      {{320, 480}, {480, 320}, 0.5f, 1.0f},  // twice as high, two thirds as wide: geometric blend
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::Message() << each.screen.x << "x" << each.screen.y << " match " << each.match);
    UiFixture ui(static_cast<int32_t>(each.screen.x), static_cast<int32_t>(each.screen.y));
    GameObject* canvas = ui.MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution(each.reference);
    scaler->SetMatchWidthOrHeight(each.match);
    auto* component = canvas->GetComponent<Canvas>();
    EXPECT_NEAR(component->ScaleFactor(), each.expected, 1e-4f);
    // This test runs no frame, so the geometry is brought up to date by hand before the corners
    // are read.
    component->UpdateGeometry();
    // The canvas covers the screen exactly, in canvas units.
    const auto corners = canvas->GetComponent<RectTransform>()->WorldCorners();
    ExpectNear(corners[0], {0, 0});
    ExpectNear(corners[2], each.screen);
  }
}

TEST(CanvasScaler, CanvasScaler_ResizeKeepsTheLayout) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  canvas->AddComponent<CanvasScaler>();
  GameObject* corner = ui.MakeRect("TopRight", canvas, {100, 50});
  auto* rect = corner->GetComponent<RectTransform>();
  rect->SetAnchors({1, 1}, {1, 1});
  rect->SetPivot({1, 1});
  ui.Frame();
  ExpectNear(rect->WorldCorners()[2], {540, 960});
  ui.GetEngine().Resize(1080, 1920);
  // The corners are read only after another frame, in which the canvas takes up the new screen
  // size.
  ui.Frame();
  ExpectNear(rect->WorldCorners()[2], {1080, 1920});
  // The scale is now 2, so the 100 x 50 rectangle covers 200 x 100 pixels: 1080 - 200 = 880 and
  // 1920 - 100 = 1820.
  ExpectNear(rect->WorldCorners()[0], {880, 1820});  // twice as big on a twice as big screen
}

// Alignment places the whole run of children inside the padding, and each child on its own across
// it. For "row, middle centre" the run is 40 + 5 + 50 + 5 + 60 = 160 wide in 290 free, so it
// starts at 10 + 65 = 75. The first child, 30 high in 180 free, sits at 20 + 75 = 95.
TEST(LayoutGroup, LayoutGroup_RowsAndColumnsWithPaddingSpacingAndAlignment) {
  struct Case {
    const char* name;
    bool vertical;
    LayoutGroup::Alignment alignment;
    std::array<Vec2, 3> topLefts;  // expected, in the group's space from its top-left, y down
  };
  // Group 300 x 200, padding 10 left / 20 top, spacing 5; children 40x30, 50x20, 60x10.
  const std::array<Case, 4> cases{{
      {"row, upper left", false, LayoutGroup::Alignment::UpperLeft, {{{10, 20}, {55, 20}, {110, 20}}}},
      {"row, middle centre", false, LayoutGroup::Alignment::MiddleCenter, {{{75, 95}, {120, 100}, {175, 105}}}},
      {"column, upper left", true, LayoutGroup::Alignment::UpperLeft, {{{10, 20}, {10, 55}, {10, 80}}}},
      {"column, lower right", true, LayoutGroup::Alignment::LowerRight, {{{260, 130}, {250, 165}, {240, 190}}}},
  }};
  const std::array<Vec2, 3> sizes{{{40, 30}, {50, 20}, {60, 10}}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    UiFixture ui;
    GameObject* canvas = ui.MakeCanvas();
    GameObject* group = ui.MakeRect("Group", canvas, {300, 200});
    // The casts give both branches one type; pointers to two sibling classes have no common type
    // for the conditional operator.
    LayoutGroup* layout = each.vertical ? static_cast<LayoutGroup*>(group->AddComponent<VerticalLayoutGroup>())
                                        : static_cast<LayoutGroup*>(group->AddComponent<HorizontalLayoutGroup>());
    // The order is left, right, top, bottom.
    layout->SetPadding({10, 0, 20, 0});
    layout->SetSpacing(5);
    layout->SetChildAlignment(each.alignment);
    std::array<RectTransform*, 3> children{};
    for (size_t i = 0; i < 3; ++i) {
      children[i] = ui.MakeRect("Item", group, sizes[i])->GetComponent<RectTransform>();
    }
    // Were it counted, its 500 units would shift the centred and lower-right cases. It is switched
    // off before the layout runs.
    ui.MakeRect("Hidden", group, {500, 500})->SetActive(false);  // inactive children take no room
    canvas->GetComponent<Canvas>()->RunLayout();
    // The group's top-left corner on screen: (120, 580).
    for (size_t i = 0; i < 3; ++i) {
      // Corner 1 is the top-left. World y grows upwards while the expected values grow downwards,
      // hence the subtraction from 580.
      const Vec2 topLeft = children[i]->WorldCorners()[1];
      ExpectNear({topLeft.x - 120, 580 - topLeft.y}, each.topLefts[i]);
      // Without control over child sizes the group only moves its children.
      ExpectNear(children[i]->Size(), sizes[i]);
    }
  }
}

TEST(LayoutGroup, LayoutGroup_FitterSizesAListToItsChildren) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* list = ui.MakeRect("List", canvas, {100, 10});
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->SetPadding({4, 4, 6, 6});
  layout->SetSpacing(2);
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  for (int32_t i = 0; i < 4; ++i) ui.MakeRect("Row", list, {80, 25});
  canvas->GetComponent<Canvas>()->RunLayout();
  // The width is the widest row plus side padding, 80 + 4 + 4 = 88. The height is four rows, three
  // gaps and 6 + 6 of padding, 118. Both replace the list's initial 100 x 10.
  ExpectNear(list->GetComponent<RectTransform>()->Size(), {88, 4 * 25 + 3 * 2 + 12});
}

TEST(LayoutGroup, LayoutGroup_ControlledChildrenTakeTheirPreferredSizeAndExpand) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* row = ui.MakeRect("Row", canvas, {300, 40});
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  // Control makes the group set the children's sizes from what they prefer, and expansion then
  // shares out the room left over. The 1 x 1 and 0 x 0 given below therefore do not survive the
  // layout.
  layout->SetChildControlSize(true, true);
  layout->SetChildForceExpand(true, true);
  GameObject* icon = ui.MakeRect("Icon", row, {1, 1});
  AssetRef<Sprite> sprite;
  // The drawing's own 60 x 30 size is what the image reports as preferred.
  sprite.asset = *Sprite::FromSvg(
      "icon.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="30"><rect width="60" height="30"/></svg>)");
  icon->AddComponent<Image>()->SetSprite(sprite);
  GameObject* spacer = ui.MakeRect("Spacer", row, {0, 0});
  canvas->GetComponent<Canvas>()->RunLayout();
  // 300 wide: the 60-wide icon and the empty spacer share the 240 left over.
  ExpectNear(icon->GetComponent<RectTransform>()->Size(), {180, 40});
  // Each child gets half of the 240 left over: 60 + 120 = 180 for the icon and 0 + 120 for the
  // spacer. Across the row both are stretched to its full height of 40.
  ExpectNear(spacer->GetComponent<RectTransform>()->Size(), {120, 40});
}

TEST(ContentSizeFitter, ContentSizeFitter_LabelGrowsWithItsText) {
  UiFixture ui;
  GameObject* canvas = ui.MakeCanvas();
  GameObject* text = ui.MakeRect("Text", canvas, {10, 10});
  auto* label = text->AddComponent<Label>();
  label->SetFontSize(30);
  // With wrapping on, a label that starts 10 wide could break the longer text into lines; off,
  // only the width may grow, as the equal heights below require.
  label->SetWrap(false);
  auto* fitter = text->AddComponent<ContentSizeFitter>();
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  label->SetText("12");
  canvas->GetComponent<Canvas>()->RunLayout();
  const Vec2 shortSize = text->GetComponent<RectTransform>()->Size();
  label->SetText("12,345,678");
  canvas->GetComponent<Canvas>()->RunLayout();
  const Vec2 longSize = text->GetComponent<RectTransform>()->Size();
  EXPECT_GT(shortSize.x, 10);
  // Eight digits against two would be four times as wide with even digit widths, commas aside, so
  // a factor of three leaves room for the font's spacing.
  EXPECT_GT(longSize.x, shortSize.x * 3);
  EXPECT_NEAR(longSize.y, shortSize.y, 1e-3f);
  EXPECT_GT(shortSize.y, 30 * 0.9f);
}

TEST(LayoutGroup, LayoutGroup_FramesNotDrawnStillLayTheTreeOut) {
  // A headless run draws only for screenshots; what a tap hits must not depend on that.
  struct Case {
    const char* name;
    RenderSystem::DrawMode mode;
  };
  const std::array<Case, 3> cases{{{"every frame", RenderSystem::DrawMode::EveryFrame},
                                   {"when asked", RenderSystem::DrawMode::WhenAsked},
                                   {"never", RenderSystem::DrawMode::Never}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiFixture ui;
    // The mode is set before the first frame, so no ordinary drawn frame can have laid the tree
    // out already.
    ui.Render().SetDrawMode(c.mode);
    GameObject* canvas = ui.MakeCanvas();
    GameObject* list = ui.MakeRect("List", canvas, {100, 10});
    list->AddComponent<VerticalLayoutGroup>()->SetSpacing(2);
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* last = nullptr;
    for (int32_t i = 0; i < 3; ++i) last = ui.MakeRect("Row", list, {80, 25})->GetComponent<RectTransform>();
    // A plain frame, not a direct call to RunLayout, because the frame itself has to trigger the
    // layout in every mode.
    ui.Frame();
    // Only the vertical fit is set, so the width stays at 100 while the height becomes 79.
    ExpectNear(list->GetComponent<RectTransform>()->Size(), {100, 3 * 25 + 2 * 2});
    // Top-left anchored, pivot in the middle: the third row sits two rows and two gaps down.
    ExpectNear(last->AnchoredPosition(), {40, -(2 * 25 + 2 * 2 + 12.5f)});
  }
}

}  // namespace
}  // namespace runtime::testing
