// The shipped screens at the phone's size: every button and widget sits inside its card, clear of the edge,
// and no two buttons of a screen overlap.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_game.h"
#include "runtime/core/game_object.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/selectable.h"

namespace game::testing {
namespace {

struct Box {
  float left, bottom, right, top;
};

Box BoxOf(const runtime::GameObject& object) {
  const auto corners = object.GetComponent<runtime::RectTransform>()->WorldCorners();
  return {std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
          std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y)};
}

// The card a widget is laid out in: its nearest ancestor named so (the drawn inner card, or the frame for the
// buttons in a header), else the panel's content (a full-screen panel).
const runtime::GameObject* CardOf(const runtime::GameObject& object, const runtime::GameObject& content) {
  for (const runtime::GameObject* at = object.Parent(); at != nullptr && at != &content; at = at->Parent()) {
    if (at->Name() == "Card" || at->Name() == "Frame") return at;
  }
  return &content;
}

void Collect(const runtime::GameObject& object, std::vector<const runtime::GameObject*>& widgets,
             std::vector<const runtime::GameObject*>& drawn) {
  if (!object.ActiveSelf()) return;
  if (object.GetComponent<runtime::Selectable>() != nullptr) widgets.push_back(&object);
  if (object.GetComponent<runtime::Graphic>() != nullptr && object.Name() != "Card" && object.Name() != "Frame") {
    drawn.push_back(&object);
  }
  for (runtime::ObjectHandle child : object.Children()) {
    if (const runtime::GameObject* each = child.Get()) Collect(*each, widgets, drawn);
  }
}

class ShippedLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_layout_" + std::to_string(::getpid()));
    runtime::LaunchOptions options;
    options.headless = true;
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    options.dataDir = folder_.string();
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    host_->StepFrames(5);
    // A fresh data folder is a first start: the age gate asks before anything else.
    game::UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    host_->StepFrames(5);
  }
  void TearDown() override {
    host_.reset();
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
};

TEST_F(ShippedLayout, Panels_EveryWidgetSitsInsideItsCardAndNoButtonsOverlap) {
  struct Case {
    const char* panel;
    int32_t widgets;  // buttons, sliders and switches the screen offers
  };
  const std::array<Case, 8> cases{{{"UIMainMenu", 4},
                                   {"UIGame", 1},
                                   {"UIPause", 2},
                                   {"UIGameOver", 2},
                                   {"UIOptions", 13},
                                   {"UICredits", 4},
                                   {"UIConfirm", 2},
                                   {"UIInfo", 1}}};
  // Canvas units between a card's edge and what it holds; the frame's own rim is drawn inside its rectangle.
  constexpr float kCardMargin = 6;
  constexpr float kFrameMargin = 10;
  runtime::Engine& engine = host_->GetEngine();
  const float scale = engine.FindObjectOfType<runtime::Canvas>()->ScaleFactor();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.panel);
    const runtime::GameObject* content = engine.Find(std::string("UIController/Canvas/") + each.panel + "/Content");
    ASSERT_NE(content, nullptr);
    std::vector<const runtime::GameObject*> widgets;
    std::vector<const runtime::GameObject*> drawn;
    Collect(*content, widgets, drawn);
    EXPECT_EQ(static_cast<int32_t>(widgets.size()), each.widgets);
    for (const runtime::GameObject* part : drawn) {
      const runtime::GameObject* card = CardOf(*part, *content);
      const bool frame = card->Name() == "Frame";
      // The frame holds only its header's buttons; their icons sit inside them.
      if (frame && part->GetComponent<runtime::Selectable>() == nullptr) continue;
      SCOPED_TRACE(part->Path());
      const float margin = (card == content ? 0 : frame ? kFrameMargin : kCardMargin) * scale;
      const Box inner = BoxOf(*card);
      const Box box = BoxOf(*part);
      EXPECT_GE(box.left - inner.left, margin - 0.01f);
      EXPECT_GE(inner.right - box.right, margin - 0.01f);
      EXPECT_GE(box.bottom - inner.bottom, margin - 0.01f);
      EXPECT_GE(inner.top - box.top, margin - 0.01f);
      if (frame) {
        // Only the header's buttons hang on the frame: above its card, never over the body.
        const runtime::GameObject* body = nullptr;
        for (runtime::ObjectHandle child : card->Children()) {
          if (child.Get() != nullptr && child.Get()->Name() == "Card") body = child.Get();
        }
        ASSERT_NE(body, nullptr) << "a framed screen lays its body out in a card";
        EXPECT_GE(box.bottom - BoxOf(*body).top, kCardMargin * scale - 0.01f);
      }
    }
    for (size_t i = 0; i < widgets.size(); ++i) {
      for (size_t j = i + 1; j < widgets.size(); ++j) {
        const Box a = BoxOf(*widgets[i]);
        const Box b = BoxOf(*widgets[j]);
        const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
        EXPECT_TRUE(apart) << widgets[i]->Name() << " overlaps " << widgets[j]->Name();
      }
    }
  }
}

TEST_F(ShippedLayout, Hint_HidesUnderThePauseAndGameOverCardsAndComesBackAsItWas) {
  runtime::Engine& engine = host_->GetEngine();
  UIController* ui = UIController::Instance();
  ASSERT_NE(ui, nullptr);
  const runtime::GameObject* hint = engine.Find("UIController/Canvas/UIGame/Content/IndicatorContainer");
  ASSERT_NE(hint, nullptr);
  SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;  // a round without the tutorial over it
  ui->DisplayUIGame();
  host_->StepFrames(40);
  EXPECT_TRUE(hint->ActiveSelf());
  ui->DisplayUIPause();
  EXPECT_FALSE(hint->ActiveSelf()) << "under the pause card";
  ui->UIHide();
  EXPECT_TRUE(hint->ActiveSelf()) << "back on resume";

  ui->DisplayUIGameOver();
  EXPECT_FALSE(hint->ActiveSelf()) << "under the game-over card";
  ui->GetUIGame()->ShowIndicator(false);  // the golfer moved meanwhile
  EXPECT_FALSE(hint->ActiveSelf());
  ui->DisplayUIGame();
  EXPECT_TRUE(hint->ActiveSelf()) << "the next round starts with the hint again";
  ui->DisplayUIPause();
  ui->GetUIGame()->ShowIndicator(false);  // hidden while covered
  ui->UIHide();
  EXPECT_FALSE(hint->ActiveSelf()) << "uncovered as last asked, not as before";
}

}  // namespace
}  // namespace game::testing
