// The focus ring as drawn: none for a player who points, around the focused widget once a key is used, and gone
// again at the next press of the mouse or a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "runtime/core/game_object.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/event_system.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "tests/render/render_fixture.h"

namespace runtime::testing {
namespace {

using Raw = InputSystem::RawKind;

// Screenshot pixels (origin top-left) holding the ring's colour, and the box around them.
struct RingPixels {
  int count = 0;
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// Two buttons one above the other on a 540 x 960 overlay canvas at scale 1:
//   Upper  centre (270, 380), 200 x 60    Lower  centre (270, 580), 200 x 60    (screenshot pixels)
class FocusRing : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine& engine = fixture_.GetEngine();
    input_ = engine.AddSystem(std::make_unique<InputSystem>());
    events_ = engine.AddSystem(std::make_unique<EventSystem>());
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* panel = engine.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->SetSizeDelta({400, 600});
    MakeButton(panel, "Upper", {0, 100});
    MakeButton(panel, "Lower", {0, -100});
    events_->Navigator().SetRoot(panel);
    Frame();
  }

  void MakeButton(GameObject* parent, const char* name, Vec2 position) {
    GameObject* object = fixture_.GetEngine().CreateObject(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({200, 60});
    rect->SetAnchoredPosition(position);
    object->AddComponent<Image>()->SetColor({0.2f, 0.3f, 0.9f, 1});
    object->AddComponent<Button>();
  }

  void Frame() { fixture_.GetEngine().Frame(20000); }
  void Push(Raw kind, Vec2 screenshotPixel = {}, const std::string& key = {}) {
    input_->Push({kind, 1, {screenshotPixel.x, 960 - screenshotPixel.y}, key, 0});
  }
  void Key(const std::string& key) {
    Push(Raw::KeyDown, {}, key);
    Frame();
    Push(Raw::KeyUp, {}, key);
    Frame();
  }
  void Click(Vec2 pixel) {
    input_->Push({Raw::MouseDown, 0, {pixel.x, 960 - pixel.y}, {}, 0});
    Frame();
    input_->Push({Raw::MouseUp, 0, {pixel.x, 960 - pixel.y}, {}, 0});
    Frame();
  }
  void Tap(Vec2 pixel) {
    Push(Raw::TouchDown, pixel);
    Frame();
    Push(Raw::TouchUp, pixel);
    Frame();
  }

  RingPixels FindRing() const {
    const Color colour = events_->Navigator().HighlightColor();
    const int r = static_cast<int>(colour.r * 255 + 0.5f), g = static_cast<int>(colour.g * 255 + 0.5f),
              b = static_cast<int>(colour.b * 255 + 0.5f);
    RingPixels ring;
    for (int y = 0; y < 960; ++y) {
      for (int x = 0; x < 540; ++x) {
        const uint32_t p = fixture_.PixelAt(x, y);
        if (std::abs(RenderFixture::Red(p) - r) > 2 || std::abs(RenderFixture::Green(p) - g) > 2 ||
            std::abs(RenderFixture::Blue(p) - b) > 2) {
          continue;
        }
        ++ring.count;
        ring.left = std::min(ring.left, x);
        ring.right = std::max(ring.right, x);
        ring.top = std::min(ring.top, y);
        ring.bottom = std::max(ring.bottom, y);
      }
    }
    return ring;
  }

  RenderFixture fixture_;
  InputSystem* input_ = nullptr;
  EventSystem* events_ = nullptr;
};

TEST_F(FocusRing, FocusRing_ShownByKeysHiddenByTheMouseAndFingers) {
  enum class Act { Nothing, Key, Click, Tap };
  struct Case {
    const char* name;
    Act act;
    const char* key;
    Vec2 at;          // screenshot pixels of a click or a tap
    int ringCentreY;  // the focused button's centre row the ring goes round; 0 when no ring shows
  };
  const std::array<Case, 9> cases{{
      {"at the start", Act::Nothing, nullptr, {}, 0},
      // The first key after pointing only shows the ring where the focus already is.
      {"an arrow key", Act::Key, "down", {}, 380},
      {"a mouse press on nothing", Act::Click, nullptr, {40, 900}, 0},
      {"the next arrow", Act::Key, "up", {}, 380},
      {"a finger on the lower button", Act::Tap, nullptr, {270, 580}, 0},
      {"Tab on the button touched", Act::Key, "tab", {}, 580},
      {"a mouse press on the upper button", Act::Click, nullptr, {270, 380}, 0},
      {"Return presses by key", Act::Key, "return", {}, 380},
      {"a pad's d-pad", Act::Key, "pad_down", {}, 580},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    switch (c.act) {
      case Act::Nothing:
        Frame();
        break;
      case Act::Key:
        Key(c.key);
        break;
      case Act::Click:
        Click(c.at);
        break;
      case Act::Tap:
        Tap(c.at);
        break;
    }
    const RingPixels ring = FindRing();
    if (c.ringCentreY == 0) {
      EXPECT_EQ(ring.count, 0) << "a ring at " << ring.left << "," << ring.top << " - " << ring.right << ","
                               << ring.bottom;
      EXPECT_FALSE(events_->Navigator().RingShown());
      continue;
    }
    EXPECT_GT(ring.count, 100);
    // Round the 200 x 60 button, a few pixels out.
    EXPECT_LT(ring.left, 170);
    EXPECT_GT(ring.right, 370);
    EXPECT_LT(ring.top, c.ringCentreY - 30);
    EXPECT_GT(ring.bottom, c.ringCentreY + 30);
    EXPECT_LT(ring.bottom - ring.top, 80) << "round one button only";
  }
}

}  // namespace
}  // namespace runtime::testing
