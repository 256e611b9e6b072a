// The HUD counters: count-ups over a duration, from the value on screen, and standing still while paused.
#include <gtest/gtest.h>

#include <array>
#include <climits>

#include "runtime/core/time.h"
#include "tests/game/ui_scene_fixture.h"

namespace game::testing {
namespace {

// Checks the coin counter by writing an amount into the saved record, asking the counter to update
// over a duration and stepping frames to watch the number shown. UpdateCoinText is given only the
// duration and takes its target from the record, so SetStored has to come first.
class UICounters : public UISceneTest {
 protected:
  int32_t Shown() { return Engine().Find("UIController/Canvas/Coins/Text")->GetComponent<UIViewCoin>()->Shown(); }
  void SetStored(int32_t coins) { Record().Coin = coins; }
  UIViewCoin& Counter() { return *Engine().Find("UIController/Canvas/Coins/Text")->GetComponent<UIViewCoin>(); }
};

TEST_F(UICounters, Counter_CountsOverTheDurationAndEndsExactly) {
  struct Case {
    const char* name;
    int32_t from;
    int32_t to;
    float duration;
  };
  const std::array<Case, 4> cases{{
      {"up", 0, 100, 0.2f},
      {"down, a purchase", 100, 40, 0.2f},
      {"at once", 5, 1234, 0},
      {"long", 0, 1000000, 1.0f},
  }};
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetStored(c.from);
    // A zero duration jumps straight to the starting value, clearing what the previous case left
    // in the shared scene.
    Counter().UpdateCoinText(0);
    SetStored(c.to);
    Counter().UpdateCoinText(c.duration);
    const int32_t low = std::min(c.from, c.to), high = std::max(c.from, c.to);
    int32_t last = Shown();
    bool moved = false;
    // Sixty frames of 0.02 s make 1.2 s, more than the longest count, so a stuck counter fails the
    // test instead of hanging it.
    for (int frame = 0; frame < 60 && Shown() != c.to; ++frame) {
      Step();
      EXPECT_GE(Shown(), low);
      EXPECT_LE(Shown(), high);
      // Never back the way it came.
      if (c.to > c.from) {
        EXPECT_GE(Shown(), last);
      } else {
        EXPECT_LE(Shown(), last);
      }
      // Needs a value strictly between the ends, so a plain jump to the target is caught.
      moved = moved || (Shown() != c.from && Shown() != c.to);
      last = Shown();
    }
    EXPECT_EQ(Shown(), c.to);
    EXPECT_EQ(Text("Coins/Text"), GameController::NumberToStringCommaNumber(c.to));
    if (c.duration > 0) {
      EXPECT_TRUE(moved) << "no value between the two was shown";
    }
  }
}

TEST_F(UICounters, Counter_ASecondUpdateGoesOnFromTheValueShown) {
  Load();
  SetStored(100);
  Counter().UpdateCoinText(1.0f);
  Step(25);  // half way
  const int32_t halfway = Shown();
  ASSERT_GT(halfway, 30);
  ASSERT_LT(halfway, 70);
  SetStored(0);
  Counter().UpdateCoinText(0.5f);
  // One frame in, a count restarted from 100 would still be well above the halfway value.
  Step();
  EXPECT_LE(Shown(), halfway);
  EXPECT_GT(Shown(), 0);
  Step(30);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(UICounters, Counter_HoldsStillWhilePausedAndFinishesAfter) {
  Load();
  runtime::Time::SetTimeScale(0);
  SetStored(80);
  Counter().UpdateCoinText(0.2f);
  // Fifty frames are 1 s, five times the duration, yet nothing may move.
  Step(50);
  EXPECT_EQ(Shown(), 0);
  runtime::Time::SetTimeScale(1);
  Step(15);
  EXPECT_EQ(Shown(), 80);
}

TEST_F(UICounters, Counter_TheGameControllersChangesReachTheLabel) {
  Load();
  GameController::Instance()->AddCoin(1500, 0);
  EXPECT_EQ(Text("Coins/Text"), "1,500");
  // Removing more than is held stops at zero instead of going negative.
  GameController::Instance()->RemoveCoin(INT_MAX, 0);
  EXPECT_EQ(Text("Coins/Text"), "0");
}

}  // namespace
}  // namespace game::testing
