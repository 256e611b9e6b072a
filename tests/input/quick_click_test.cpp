// A press and its release within one frame (a touchpad tap) still give every reader a frame with the press.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace runtime::testing {
namespace {

class QuickClick : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>();
    engine_->AddSystem(std::make_unique<InputSystem>());
  }
  void Push(InputSystem::RawKind kind, int32_t id) { InputSystem::Current()->Push({kind, id, {100, 200}, {}, 0}); }
  void Frame() { engine_->Frame(20000); }
  std::unique_ptr<Engine> engine_;
};

TEST_F(QuickClick, Input_APressAndReleaseInOneFrameAreSeenInTwoFrames) {
  using Kind = InputSystem::RawKind;
  // A touch and the mouse it drives, as the host sends the first finger.
  Push(Kind::TouchDown, 0);
  Push(Kind::MouseDown, 0);
  Push(Kind::TouchUp, 0);
  Push(Kind::MouseUp, 0);
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  Frame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // A release of a press from an earlier frame is not held back.
  Push(Kind::MouseDown, 1);
  Frame();
  Push(Kind::MouseUp, 1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

}  // namespace
}  // namespace runtime::testing
