// The damped spring shared by the scroll view and the audio listener: it settles on its target without passing
// it, and a frame of no time (a paused game) leaves everything as it was.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "runtime/core/smooth_damp.h"

namespace runtime::testing {
namespace {

struct SpringCase {
  const char* name;
  float start;
  float target;
  float smoothTime;
  float deltaTime;
};

TEST(SmoothDamp, SmoothDamp_SettlesOnTheTargetWithoutPassingIt) {
  const std::array<SpringCase, 4> cases{{
      {"upwards", 0, 10, 0.3f, 0.02f},
      {"downwards", 5, -3, 0.1f, 0.02f},
      {"smooth time below the floor", 0, 1, 0, 0.02f},
      {"long frames", 0, 4, 0.2f, 0.5f},
  }};
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(c.name);
    float at = c.start;
    float velocity = 0;
    const float side = c.target > c.start ? 1.0f : -1.0f;
    for (int32_t i = 0; i < 200; ++i) {
      at = runtime::SmoothDamp(at, c.target, velocity, c.smoothTime, c.deltaTime);
      ASSERT_LE((at - c.target) * side, 0.0f) << "past the target after step " << i;
      ASSERT_TRUE(std::isfinite(velocity));
    }
    EXPECT_NEAR(at, c.target, 1e-3f);
  }
}

TEST(SmoothDamp, SmoothDamp_NoTimePassedKeepsTheValueAndAFiniteVelocity) {
  const std::array<SpringCase, 2> cases{{
      {"on the target", 2, 2, 0.3f, 0},
      {"away from the target", 0, 2, 0.3f, 0},
  }};
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(c.name);
    float velocity = 0;
    const float at = runtime::SmoothDamp(c.start, c.target, velocity, c.smoothTime, c.deltaTime);
    EXPECT_FLOAT_EQ(at, c.start);
    EXPECT_FLOAT_EQ(velocity, 0);
  }
}

}  // namespace
}  // namespace runtime::testing
