// Where the golfer is drawn while it walks the field's edges: always above the joystick, where the player's own
// thumb would hide it, and always below the HUD at the top (coin counter, pause button and score).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/render/camera.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/rect_transform.h"
#include "tests/game/golfer_scene_fixture.h"

namespace game::testing {
namespace {

class GolferOnScreen : public GolferScene {
 protected:
  // The lowest screen row (pixels, origin bottom-left) of the golfer's picture this frame.
  float GolferBottomOnScreen() const {
    const runtime::GameObject* sprite = Find("PlayerController/Sprite");
    const runtime::Camera* camera = runtime::Camera::Main();
    const runtime::Vec3 centre = sprite->GetTransform().Position();
    const float half = sprite->GetComponent<runtime::SpriteRenderer>()->Size().y * 0.5f;
    return camera->WorldToScreenPoint({centre.x, centre.y - half, centre.z}).y;
  }
  // The highest screen row of the golfer's picture this frame.
  float GolferTopOnScreen() const {
    const runtime::GameObject* sprite = Find("PlayerController/Sprite");
    const runtime::Camera* camera = runtime::Camera::Main();
    const runtime::Vec3 centre = sprite->GetTransform().Position();
    const float half = sprite->GetComponent<runtime::SpriteRenderer>()->Size().y * 0.5f;
    return camera->WorldToScreenPoint({centre.x, centre.y + half, centre.z}).y;
  }
  // The lowest row of the HUD at the top: the coin counter and the pause button in the top bar, the score below.
  float CoinCounterBottomOnScreen() const {
    float lowest = 1e9f;
    for (const char* path : {"UIController/Canvas/CoinContainer", "UIController/Canvas/UIGame/Content/ScoreContainer",
                             "UIController/Canvas/UIGame/Content/PauseButton"}) {
      const auto corners = Find(path)->GetComponent<runtime::RectTransform>()->WorldCorners();
      lowest = std::min({lowest, corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    }
    return lowest;
  }
  // The top of the joystick's base as drawn (pixels, origin bottom-left): the thumb covers it and all below.
  float JoystickTopOnScreen() const {
    const auto corners = Find("UIController/Canvas/UIGame/Content/Joystick/Base")
                             ->GetComponent<runtime::RectTransform>()
                             ->WorldCorners();
    return std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  }
};

TEST_F(GolferOnScreen, GolferOnScreen_AlongTheBottomEdgeTheGolferStaysAboveTheJoystick) {
  StartRound();
  ASSERT_GT(Find("PlayerController/Sprite")->GetComponent<runtime::SpriteRenderer>()->Size().y, 0);
  const float joystickTop = JoystickTopOnScreen();
  ASSERT_GT(joystickTop, 100) << "the joystick sits well above the screen's bottom edge";

  struct Leg {
    const char* name;
    std::array<const char*, 2> keys;
    double seconds;
  };
  // Down into the bottom-left corner, right along the whole bottom edge, then standing there while the camera
  // settles.
  const std::array<Leg, 3> legs{{
      {"to the bottom-left corner", {"down", "left"}, 4},
      {"along the bottom edge", {"down", "right"}, 7},
      {"standing in the bottom-right corner", {nullptr, nullptr}, 1.5},
  }};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.name);
    for (const char* key : leg.keys) {
      if (key != nullptr) KeyDown(key);
    }
    // Every frame of the leg, the camera's smoothing lag included.
    float lowest = 1e9f;
    float lowestAtY = 0;
    const int frames = static_cast<int>(leg.seconds / frameTime_ + 0.5);
    for (int i = 0; i < frames; ++i) {
      Step();
      if (const float bottom = GolferBottomOnScreen(); bottom < lowest) {
        lowest = bottom;
        lowestAtY = Position().y;
      }
    }
    EXPECT_GT(lowest, joystickTop) << "the golfer at y " << lowestAtY << " is drawn down to " << lowest
                                   << " px, under the joystick's top at " << joystickTop << " px";
    for (const char* key : leg.keys) {
      if (key != nullptr) KeyUp(key);
    }
  }
  EXPECT_FLOAT_EQ(Position().y, Player().MovementBoundHeight().x) << "the walk reached the bottom edge";
  EXPECT_FLOAT_EQ(Position().x, Player().MovementBoundWidth().y) << "and its right end";
}

TEST_F(GolferOnScreen, GolferOnScreen_AlongTheTopEdgeTheGolferStaysBelowTheCoinCounter) {
  StartRound();
  const float counterBottom = CoinCounterBottomOnScreen();
  KeyDown("up");
  KeyDown("left");
  float highest = -1e9f;
  const int frames = static_cast<int>(6 / frameTime_ + 0.5);
  for (int i = 0; i < frames; ++i) {
    Step();
    highest = std::max(highest, GolferTopOnScreen());
  }
  KeyUp("up");
  KeyUp("left");
  EXPECT_FLOAT_EQ(Position().y, Player().MovementBoundHeight().y) << "the walk reached the top edge";
  EXPECT_LT(highest, counterBottom) << "the golfer's head is drawn up to " << highest
                                    << " px, behind the coin counter from " << counterBottom << " px";
}

}  // namespace
}  // namespace game::testing
