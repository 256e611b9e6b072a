// The joystick's numbers: pixel radii, offsets to axes, taking and keeping hold, dead zone, curves and snapping.
#include "game/player/joystick_math.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace game::testing {
namespace {

using Config = JoystickConfiguration;
using Direction = JoystickTypes::JoystickDirection;
using Result = JoystickMath::TrackResult;

// Sizes are diameters in canvas units, so each pixel radius is half the size times the scale. The
// tap and input radii also multiply by their ratio: 60 * 4.1 * 1 / 2 = 123. The knob travel is
// 40.5 / 2 = 20.25.
TEST(JoystickMath, JoystickMath_PixelRadiiFollowTheCanvasScaleAndNeverGoNegative) {
  struct Case {
    const char* name;
    float base, knob, deadZone, ratio, scale;
    float tap, knobTravel, dead;
  };
  // Scale 0 makes every radius 0. Negative sizes are raised to 0, because a negative radius would
  // turn the distance comparisons and the division by the knob travel upside down.
  const std::array<Case, 5> cases{{
      {"defaults at scale 1", 60, 40.5f, 0, 4.1f, 1, 123, 20.25f, 0},
      {"defaults at scale 2", 60, 40.5f, 0, 4.1f, 2, 246, 40.5f, 0},
      {"dead zone is a diameter", 60, 40.5f, 10, 4.1f, 1, 123, 20.25f, 5},
      {"no UI controller: scale 0", 60, 40.5f, 10, 4.1f, 0, 0, 0, 0},
      {"negative sizes count as 0", -60, -40.5f, -10, 4.1f, 1, 0, 0, 0},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config config;
    config.BaseRadius = c.base;
    config.KnobMovementRadius = c.knob;
    config.DeadZoneRadius = c.deadZone;
    // Both ratios get the same value, so one expected number serves the tap and the input radius.
    config.TapRadiusRatio = c.ratio;
    config.InputRadiusRatio = c.ratio;
    JoystickMath::ComputePixelRadii(config, c.scale);
    EXPECT_FLOAT_EQ(config.TapRadiusInPixels, c.tap);
    EXPECT_FLOAT_EQ(config.InputRadiusInPixels, c.tap);
    EXPECT_FLOAT_EQ(config.KnobMovementRadiusInPixels, c.knobTravel);
    EXPECT_FLOAT_EQ(config.DeadZoneRadiusInPixels, c.dead);
  }
}

// Tap radius 123, input radius 61.5 (a smaller ratio shows which limit applies), knob travel 20.
Config Tracking() {
  // The base size stays at its default of 60, which gives the input radius 60 * 2.05 / 2 = 61.5.
  Config config;
  config.InputRadiusRatio = 2.05f;
  config.KnobMovementRadius = 40;
  // Has to come after the sizes are set, since Track works from the pixel radii and not from the
  // canvas sizes.
  JoystickMath::ComputePixelRadii(config, 1);
  return config;
}

TEST(JoystickMath, JoystickMath_OffsetsBecomeAxesWithinTheTapAndInputRadii) {
  struct Case {
    const char* name;
    bool heldBefore;
    runtime::Vec2 offset;
    Result result;
    float x, y;
  };
  // A new touch is measured against the tap radius and a held one against the input radius, so the
  // same offset of 100 px takes hold in one row and lets go in another. Within the knob travel the
  // offset is divided by 20: (10, -5) gives (0.5, -0.25). Beyond it, the offset is divided by its
  // own length: (30, 40) is 50 long and gives (0.6, 0.8).
  const std::array<Case, 8> cases{{
      {"a first touch 100 px away takes hold", false, {100, 0}, Result::Held, 1, 0},
      {"a first touch 130 px away does not", false, {130, 0}, Result::Released, 0, 0},
      {"within the knob travel the axes grow linearly", false, {10, -5}, Result::Held, 0.5f, -0.25f},
      {"at the knob travel the axis is 1", false, {0, 20}, Result::Held, 0, 1},
      {"beyond the knob travel the axes form a unit vector", false, {30, 40}, Result::Held, 0.6f, 0.8f},
      {"a held touch may go as far as the input radius", true, {-60, 0}, Result::Held, -1, 0},
      {"a held touch beyond the input radius lets go", true, {100, 0}, Result::Released, 0, 0},
      {"exactly on the tap radius still holds", false, {123, 0}, Result::Held, 1, 0},
  }};
  // A rest point away from the origin shows that only the difference between touch and rest
  // counts.
  const runtime::Vec2 rest{270, 165};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config config = Tracking();
    // This flag from the previous frame is what selects the limit inside Track.
    config.PlayerIsTouchingJoystick = c.heldBefore;
    EXPECT_EQ(JoystickMath::Track(config, rest, rest + c.offset), c.result);
    // The distance is recorded even when the touch is refused or let go.
    EXPECT_FLOAT_EQ(config.DistanceBetweenTouchAndJoystick, c.offset.Length());
    // Rows that end in a release stop here, so their x and y columns are not compared.
    if (c.result == Result::Released) continue;
    EXPECT_TRUE(config.PlayerIsTouchingJoystick);
    EXPECT_NEAR(config.XAxis, c.x, 1e-6f);
    EXPECT_NEAR(config.YAxis, c.y, 1e-6f);
  }
}

TEST(JoystickMath, JoystickMath_DeadZoneKeepsHoldWithZeroAxesAndTheLastDirection) {
  Config config = Tracking();
  config.JoystickType = Config::JoystickInputType::DPad;
  config.DeadZoneRadius = 20;  // 10 px
  JoystickMath::ComputePixelRadii(config, 1);
  // The first touch lies outside the 10 px dead zone and sets a direction and a non-zero axis, so
  // the next call has something to clear or to keep.
  ASSERT_EQ(JoystickMath::Track(config, {}, {0, 15}), Result::Held);
  EXPECT_EQ(config.JoystickDirection, Direction::Up);
  // (3, 4) is 5 px away and so inside the dead zone. The touch keeps its hold, but the axes and
  // even the recorded distance become 0, while the direction stays Up from the call before. A
  // reader of the direction alone can't tell that the stick is centred.
  EXPECT_EQ(JoystickMath::Track(config, {}, {3, 4}), Result::HeldInDeadZone);
  EXPECT_TRUE(config.PlayerIsTouchingJoystick);
  EXPECT_EQ(config.XAxis, 0);
  EXPECT_EQ(config.YAxis, 0);
  EXPECT_EQ(config.CurveModifiedXAxis, 0);
  EXPECT_EQ(config.DistanceBetweenTouchAndJoystick, 0);
  EXPECT_EQ(config.JoystickDirection, Direction::Up);
}

TEST(JoystickMath, JoystickMath_NoKnobTravelGivesZeroAxesNeverNaN) {
  Config config;
  // A knob travel of 0 would make the axes 0 / 0 at the rest point and 50 / 0 away from it. Both
  // points are tried, since the first gives NaN and the second infinity if the division is not
  // guarded.
  config.KnobMovementRadius = 0;
  JoystickMath::ComputePixelRadii(config, 1);
  for (runtime::Vec2 point : {runtime::Vec2{0, 0}, runtime::Vec2{50, 0}}) {
    // Held and HeldInDeadZone are both acceptable here; what matters is that the touch is not
    // released.
    ASSERT_NE(JoystickMath::Track(config, {}, point), Result::Released);
    EXPECT_EQ(config.XAxis, 0);
    EXPECT_EQ(config.YAxis, 0);
    EXPECT_FALSE(std::isnan(config.CurveModifiedXAxis));
  }
}

TEST(JoystickMath, JoystickMath_PadTypesSnapToFourOrEightDirections) {
  using Input = Config::JoystickInputType;
  using Variance = Config::PadValueVariance;
  struct Case {
    const char* name;
    Input type;
    Variance variance;
    runtime::Vec2 axes;
    Direction direction;
    float x, y;
  };
  // DPad keeps the larger axis, and a tie goes to y. Default keeps that axis's size, while
  // Absolute makes it 1 with its sign. XPad in Default gives both axes the mean size: (0.9 + 0.1)
  // / 2 = 0.5. In Absolute they become 0.7, not 0.7071. With y at 0 there is no diagonal to
  // choose, so the axes stay raw and the direction is None. Vertical and Horizontal zero one axis
  // and set no direction.
  const std::array<Case, 11> cases{{
      {"DPad tie goes vertical", Input::DPad, Variance::Default, {0.5f, 0.5f}, Direction::Up, 0, 0.5f},
      {"DPad tie absolute", Input::DPad, Variance::Absolute, {0.5f, 0.5f}, Direction::Up, 0, 1},
      {"DPad left", Input::DPad, Variance::Default, {-0.8f, 0.3f}, Direction::Left, -0.8f, 0},
      {"DPad down absolute", Input::DPad, Variance::Absolute, {0.1f, -0.4f}, Direction::Down, 0, -1},
      {"XPad projects onto the diagonal",
       Input::XPad,
       Variance::Default,
       {0.9f, 0.1f},
       Direction::DiagonalUpRight,
       0.5f,
       0.5f},
      {"XPad absolute corner", Input::XPad, Variance::Absolute, {0.9f, 0.1f}, Direction::DiagonalUpRight, 0.7f, 0.7f},
      {"XPad on an axis changes nothing", Input::XPad, Variance::Absolute, {0.9f, 0}, Direction::None, 0.9f, 0},
      {"XPad down left", Input::XPad, Variance::Absolute, {-0.3f, -0.6f}, Direction::DiagonalDownLeft, -0.7f, -0.7f},
      {"EightDirection near an axis snaps linearly",
       Input::EightDirection,
       Variance::Default,
       {0.9f, 0.15f},
       Direction::Right,
       0.9f,
       0},
      {"Vertical drops x", Input::Vertical, Variance::Default, {0.3f, 0.4f}, Direction::None, 0, 0.4f},
      {"Horizontal drops y", Input::Horizontal, Variance::Default, {0.3f, 0.4f}, Direction::None, 0.3f, 0},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Config config;
    config.KnobMovementRadius = 200;  // 100 px: an offset of (90, 10) reads as axes (0.9, 0.1)
    JoystickMath::ComputePixelRadii(config, 1);
    config.JoystickType = c.type;
    config.PadVariance = c.variance;
    // Every offset in the table is shorter than the 100 px of travel, so the axes reach the
    // snapping step linearly and not shortened to a unit vector. (90, 10), for example, is about
    // 90.6 long.
    ASSERT_EQ(JoystickMath::Track(config, {}, c.axes * 100), Result::Held);
    EXPECT_EQ(config.JoystickDirection, c.direction);
    EXPECT_NEAR(config.XAxis, c.x, 1e-5f);
    EXPECT_NEAR(config.YAxis, c.y, 1e-5f);
  }
}

TEST(JoystickMath, JoystickMath_CurvesKeepTheSignAndFollowTheCurveType) {
  Config config;
  // The three curves have different slopes, 0.5, 0.25 and 2, so a result shows which one was read.
  config.AnimationCurve = runtime::AnimationCurve::Linear(0, 0, 1, 0.5f);
  config.XAxisAnimationCurve = runtime::AnimationCurve::Linear(0, 0, 1, 0.25f);
  config.YAxisAnimationCurve = runtime::AnimationCurve::Linear(0, 0, 1, 2);
  // The last argument picks the axis, 0 for x and 1 for y. The curve is read at the size of the
  // value and the sign is put back afterwards, so -0.8 gives -(0.8 * 0.5) = -0.4. With the shared
  // curve type both axes use the same curve.
  EXPECT_FLOAT_EQ(JoystickMath::CurvedAxis(config, 0.8f, 0), 0.4f);
  EXPECT_FLOAT_EQ(JoystickMath::CurvedAxis(config, -0.8f, 1), -0.4f);
  // Now each axis has its own curve: x gives -(0.8 * 0.25) = -0.2 and y gives 0.5 * 2 = 1. The
  // shared curve is no longer read.
  config.AnimationCurveType = Config::JoystickAnimationCurveType::DiscreteXAndYCurves;
  EXPECT_FLOAT_EQ(JoystickMath::CurvedAxis(config, -0.8f, 0), -0.2f);
  EXPECT_FLOAT_EQ(JoystickMath::CurvedAxis(config, 0.5f, 1), 1.0f);
  config.AnimationCurveType = static_cast<Config::JoystickAnimationCurveType>(7);
  EXPECT_FLOAT_EQ(JoystickMath::CurvedAxis(config, -0.8f, 0), -0.8f) << "an unknown curve type reads raw";
}

TEST(JoystickMath, JoystickMath_IgnoredRectangleExcludesOnlyItsLowerEdge) {
  struct Case {
    runtime::Vec2 point;
    bool inside;
  };
  // Centre (100, 100), 40 x 20 canvas units at scale 2: x 60..140, y 80 (excluded)..120.
  const std::array<Case, 6> cases{{{{100, 100}, true},
                                   {{60, 100}, true},
                                   {{140, 120}, true},
                                   {{100, 80}, false},
                                   {{141, 100}, false},
                                   {{100, 121}, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
    // The size is scaled first and then halved around the centre. The left edge at 60 and the
    // corner (140, 120) count as inside, so only the comparison with the lower y bound is strict.
    EXPECT_EQ(JoystickMath::InsideIgnoredRect({100, 100}, {40, 20}, 2, c.point), c.inside);
  }
}

}  // namespace
}  // namespace game::testing
