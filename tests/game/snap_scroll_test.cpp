// The paged list in the headless host: page layout, swipes and drags by touch, the page buttons, the empty list.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/ui/ui_scroll_rect_snap_scroll.h"
#include "runtime/core/game_object.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"

namespace game::testing {
namespace {

// A list 300.7 units wide in the middle of an unscaled 540 x 960 canvas, so one unit is one pixel.
std::string ListScene(int pages) {
  // The pages get a size but no position, so where they end up is the work of the list component
  // alone. With no pages the string stays empty and the scene holds an empty child list.
  std::string children;
  for (int i = 0; i < pages; ++i) {
    if (i > 0) children += ",";
    children += R"({"name": "Page)" + std::to_string(i) +
                R"(", "components": [{"type": "RectTransform", "sizeDelta": [280, 180]}, {"type": "Image"}]})";
  }
  // The content is anchored to the middle of the list across and stretched over its height, so an
  // x of 0 is centred. Each button is also its own child image, which lets the tests read the
  // dimming from the button's path. The buttons sit 200 below the centre, clear of the list's
  // lower edge at 100, so a swipe does not touch them.
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [
      {"name": "List", "components": [{"type": "RectTransform", "sizeDelta": [300.7, 200]},
        {"type": "ScrollRect", "content": "Canvas/List/Pages", "vertical": false},
        {"type": "UIScrollRectSnapScroll", "_fastSwipeThresholdTime": 0.3, "_previousPageButton": "Canvas/Previous",
         "_nextPageButton": "Canvas/Next", "_previousPageButtonChildImage": "Canvas/Previous",
         "_nextPageButtonChildImage": "Canvas/Next"}],
       "children": [{"name": "Pages", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0],
         "anchorMax": [0.5, 1], "sizeDelta": [0, 0]}], "children": [)" +
         children + R"(]}]},
      {"name": "Previous", "components": [{"type": "RectTransform", "sizeDelta": [40, 40], "anchoredPosition": [-100, -200]},
        {"type": "Image"}, {"type": "Button"}]},
      {"name": "Next", "components": [{"type": "RectTransform", "sizeDelta": [40, 40], "anchoredPosition": [100, -200]},
        {"type": "Image"}, {"type": "Button"}]}
    ]}]})";
}

class SnapList : public ::testing::Test {
 protected:
  // Called by each test and not from SetUp, because the number of pages differs. The 30 frames let
  // the opening glide finish before anything is measured.
  void Open(int pages) {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_snap_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "List.json") << ListScene(pages);
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = (folder_ / "List.json").string();
    options.dataDir = folder_.string();
    host_ = std::make_unique<runtime::Host>(options);
    ASSERT_TRUE(host_->Start());
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrames(30);
    list_ = host_->GetEngine().Find("Canvas/List")->GetComponent<UIScrollRectSnapScroll>();
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override {
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The content moves against the pages: it stands at a positive x to show the first page and at a
  // negative x to show the last.
  runtime::Vec2 ContentPosition() const {
    return host_->GetEngine().Find("Canvas/List/Pages")->GetComponent<runtime::RectTransform>()->AnchoredPosition();
  }
  // A finger on the list's middle moves `dx` pixels over `frames` frames and lifts; then the list settles.
  void Swipe(float dx, int frames) {
    // The centre of the 540 x 960 canvas, which is inside the list.
    const runtime::Vec2 start{270, 480};
    host_->PushTouch(0, 0, start);
    host_->StepFrame();
    for (int i = 1; i <= frames; ++i) {
      // The moves are spread evenly: -60 over 3 frames gives x 250, 230 and 210. Counting starts
      // at 1 because the press already stood at the start point.
      host_->PushTouch(1, 0, {start.x + dx * static_cast<float>(i) / static_cast<float>(frames), start.y});
      host_->StepFrame();
    }
    // Lifts exactly where the last move ended, so the lift adds no movement of its own.
    host_->PushTouch(2, 0, {start.x + dx, start.y});
    host_->StepFrames(60);
  }
  float Alpha(const char* path) const { return host_->GetEngine().Find(path)->GetComponent<runtime::Image>()->Alpha(); }
  bool Interactable(const char* path) const {
    return host_->GetEngine().Find(path)->GetComponent<runtime::Button>()->Interactable();
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  UIScrollRectSnapScroll* list_ = nullptr;
};

TEST_F(SnapList, SnapList_PagesLieOneWholeViewportApart) {
  Open(3);
  ASSERT_EQ(list_->PageCount(), 3);
  // 300.7 units wide lays pages out 300 apart; the content sits at page 0 after the opening glide.
  ASSERT_EQ(list_->PagePositions().size(), 3u);
  EXPECT_FLOAT_EQ(list_->PagePositions()[0].x, 300);
  EXPECT_FLOAT_EQ(list_->PagePositions()[1].x, 0);
  EXPECT_FLOAT_EQ(list_->PagePositions()[2].x, -300);
  EXPECT_FLOAT_EQ(ContentPosition().x, 300);
  // Page 2 lies 300 to the right inside the content, so the content has to stand at -300 to bring
  // it to the middle.
  EXPECT_FLOAT_EQ(
      host_->GetEngine().Find("Canvas/List/Pages/Page2")->GetComponent<runtime::RectTransform>()->AnchoredPosition().x,
      300);
}

TEST_F(SnapList, SnapList_SwipesTurnOnePageAndDragsSettleOnTheNearest) {
  struct Case {
    const char* what;
    int32_t from;
    float dx;  // pixels, negative to the left (towards the next page)
    int frames;
    int32_t page;
  };
  // The first and third cases cover the same 60 pixels, in 3 frames and in 30, so only the time
  // taken tells a swipe from a drag. The long drag starts with the content at 300 and ends at
  // -180, which is 120 from page 2 and 180 from page 1, so it settles on page 2, where a plain
  // swipe would have stopped at page 1.
  const std::array<Case, 6> cases{{
      {"a fast swipe to the left goes to the next page", 1, -60, 3, 2},
      {"a fast swipe to the right goes to the previous page", 1, 60, 3, 0},
      {"a slow drag settles back on the nearest page", 1, -60, 30, 1},
      {"a drag longer than a page settles on the nearest page, not the next", 0, -480, 6, 2},
      {"a swipe on the last page stays there", 2, -60, 3, 2},
      {"a swipe on the first page to the right stays there", 0, 60, 3, 0},
  }};
  Open(3);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // Puts the list on a known page at once, so no case depends on where the one before it ended.
    list_->SetPageNoAnimation(each.from);
    Swipe(each.dx, each.frames);
    EXPECT_EQ(list_->CurrentPage(), each.page);
    EXPECT_FALSE(list_->Gliding());
    // Inertia from the drag never leaves the content off its page.
    host_->StepFrames(30);
    EXPECT_FLOAT_EQ(ContentPosition().x, list_->PagePositions()[static_cast<size_t>(each.page)].x);
  }
}

TEST_F(SnapList, SnapList_PageButtonsAreDimmedAtTheEnds) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*turn)(UIScrollRectSnapScroll& list);
    int32_t page;
    bool previous;
    bool next;
  };
  // The rows run on one list and build on each other: "one on" starts from the first page, and the
  // last row asks for a next page while already on page 2 and must stay there.
  const std::array<Case, 4> cases{{
      {"first page", [](UIScrollRectSnapScroll& list) { list.FirstPageNoAnimation(); }, 0, false, true},
      {"one on", [](UIScrollRectSnapScroll& list) { list.NextPage(); }, 1, true, true},
      {"last page", [](UIScrollRectSnapScroll& list) { list.LastPageNoAnimation(); }, 2, true, false},
      {"next on the last page", [](UIScrollRectSnapScroll& list) { list.NextPage(); }, 2, true, false},
  }};
  Open(3);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    each.turn(*list_);
    host_->StepFrames(40);
    EXPECT_EQ(list_->CurrentPage(), each.page);
    EXPECT_EQ(Interactable("Canvas/Previous"), each.previous);
    EXPECT_EQ(Interactable("Canvas/Next"), each.next);
    // A button that cannot be used is also drawn at 0.6 of full opacity, so both signs must change
    // together.
    EXPECT_FLOAT_EQ(Alpha("Canvas/Previous"), each.previous ? 1.0f : 0.6f);
    EXPECT_FLOAT_EQ(Alpha("Canvas/Next"), each.next ? 1.0f : 0.6f);
  }
}

TEST_F(SnapList, SnapList_AnEndOfDragWithoutADragSettlesOnTheNearestPage) {
  Open(3);
  runtime::PointerEventData event;
  list_->OnBeginDrag(event);
  // Moves the content by hand between the begin and the end of a drag, with no drag event in
  // between. From -170 it is 130 to page 2 at -300 and 170 to page 1 at 0, so page 2 is nearest.
  host_->GetEngine().Find("Canvas/List/Pages")->GetComponent<runtime::RectTransform>()->SetAnchoredPosition({-170, 0});
  list_->OnEndDrag(event);
  host_->StepFrames(40);
  EXPECT_EQ(list_->CurrentPage(), 2);
  EXPECT_FLOAT_EQ(ContentPosition().x, -300);
}

TEST_F(SnapList, SnapList_AnEmptyListIgnoresEveryTurnAndDrag) {
  Open(0);
  EXPECT_EQ(list_->PageCount(), 0);
  const runtime::Vec2 before = ContentPosition();
  // With no pages even 0 is out of range, so each call here has no page to go to. The current page
  // still reads 0, which therefore does not prove that a page exists.
  list_->SetPage(0);
  list_->SetPage(-1);
  list_->SetPageNoAnimation(-1);
  list_->SetPageNoAnimation(0);
  list_->LastPageNoAnimation();
  list_->FirstPageNoAnimation();
  list_->NextPage();
  list_->PreviousPage();
  // Sends real touches too, so the drag and settling path is tried as well as the direct calls.
  Swipe(-60, 3);
  EXPECT_EQ(list_->CurrentPage(), 0);
  EXPECT_FALSE(list_->Gliding());
  EXPECT_FLOAT_EQ(ContentPosition().x, before.x);
}

}  // namespace
}  // namespace game::testing
