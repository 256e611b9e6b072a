// The autoplay pilot on made-up fields: a golfer walked by its answers must drive a ball at a flag from wherever
// it starts, without swinging the ball off its line on the way, and must step out of harm's way.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/autoplay/autoplay_pilot.h"

namespace game::testing {
namespace {

using runtime::Vec2;

constexpr float kFrame = 0.02f;
constexpr float kWalkSpeed = 5;   // the shipped golfer's speed at full deflection
constexpr float kSwingEvery = 1;  // a swing once a second while walking, the first a second after starting
constexpr float kSwingReach = 3;  // the swing's projectile: 12 a second for a quarter second
constexpr float kSwingHitRadius = 0.75f;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

AutoplayField FieldWith(Vec2 golfer, Vec2 ball, Vec2 flag) {
  AutoplayField field;
  field.Golfer = golfer;
  field.RestingBalls.push_back(ball);
  field.Flags.push_back(flag);
  return field;
}

// The golfer walked by the pilot with the game's swing rules; the direction of the first swing that meets the
// ball, or none within the time.
struct WalkResult {
  bool hit = false;
  Vec2 shot;
  float seconds = 0;
};

WalkResult Walk(AutoplayPilot& pilot, AutoplayField field, float limitSeconds) {
  WalkResult result;
  const Vec2 ball = field.RestingBalls.front();
  float walking = 0;
  for (float t = 0; t < limitSeconds; t += kFrame) {
    const Vec2 move = pilot.Steer(field, t);
    if (move.SqrLength() < 1e-10f) {
      walking = 0;
      continue;
    }
    if (move.x > 0) field.Facing = 1;
    if (move.x < 0) field.Facing = -1;
    field.Golfer = field.Golfer + move * (kWalkSpeed * kFrame);
    walking += kFrame;
    if (walking < kSwingEvery) continue;
    walking -= kSwingEvery;
    const Vec2 heading = move / move.Length();
    const Vec2 start = field.Golfer + Vec2{field.AttackOffset.x * field.Facing, field.AttackOffset.y};
    const float along = std::clamp(Dot(ball - start, heading), 0.0f, kSwingReach);
    if ((start + heading * along - ball).Length() < kSwingHitRadius) {
      result.hit = true;
      result.shot = heading;
      result.seconds = t;
      return result;
    }
  }
  return result;
}

TEST(AutoplayPilot, AutoplayPilot_DrivesTheBallAtTheFlagFromAnyStart) {
  struct Case {
    const char* name;
    Vec2 golfer;
  };
  const Vec2 ball{0, 0};
  const Vec2 flag{8, 3};
  const std::array<Case, 6> cases{{
      {"behind the ball", {-4, -1.5f}},
      {"beside it", {0.5f, 2.5f}},
      {"just past it", {1.2f, 0.2f}},
      {"between it and the flag", {5, 2}},
      {"beyond the flag", {10, 4}},
      {"below and far", {-8, -7}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoplayPilot pilot;
    const WalkResult walked = Walk(pilot, FieldWith(c.golfer, ball, flag), 20);
    ASSERT_TRUE(walked.hit) << "no swing ever met the ball";
    const Vec2 wanted = (flag - ball) / (flag - ball).Length();
    // The flag's hole forgives about 0.8 at this distance: a few degrees at most.
    EXPECT_GT(Dot(walked.shot, wanted), std::cos(2.0f * 3.14159265f / 180)) << "shot at " << walked.seconds << " s";
  }
}

TEST(AutoplayPilot, AutoplayPilot_StepsOutOfHarmsWay) {
  struct Case {
    const char* name;
    AutoplayField::Threat threat;
    Vec2 away;  // the move must have a good part along this
  };
  const std::array<Case, 3> cases{{
      {"a crocodile dashing along x crosses the golfer's spot",
       {AutoplayField::ThreatKind::DashingCrocodile, {4, 0.3f}, {-3, 0.3f}},
       {0, -1}},
      {"an egg about to burst", {AutoplayField::ThreatKind::Egg, {1, 0}, {}}, {-1, 0}},
      {"a goose at the golfer's side", {AutoplayField::ThreatKind::Goose, {0, -0.8f}, {}}, {0, 1}},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoplayPilot pilot;
    AutoplayField field;
    field.Threats.push_back(c.threat);
    const Vec2 move = pilot.Steer(field, 0);
    EXPECT_GT(Dot(move, c.away), 0.7f) << move.x << ", " << move.y;
  }
}

TEST(AutoplayPilot, AutoplayPilot_FetchesAPickupWhenThereIsNoBall) {
  AutoplayPilot pilot;
  AutoplayField field;
  field.Golfer = {1, 1};
  field.Pickups.push_back({4, 5});
  const Vec2 move = pilot.Steer(field, 0);
  EXPECT_NEAR(move.x, 0.6f, 1e-4f);
  EXPECT_NEAR(move.y, 0.8f, 1e-4f);
}

TEST(AutoplayPilot, AutoplayPilot_TheCirclingBotWalksRoundWhateverItSees) {
  AutoplayPilot pilot(AutoplayPilot::Style::Circles);
  const AutoplayField field = FieldWith({-4, 0}, {0, 0}, {8, 3});
  const Vec2 first = pilot.Steer(field, 0);
  const Vec2 quarter = pilot.Steer(field, 1);  // a turn takes four seconds
  EXPECT_NEAR(first.Length(), 1, 1e-5f);
  EXPECT_NEAR(Dot(first, quarter), 0, 1e-5f);
  EXPECT_FALSE(pilot.HasTarget());
}

}  // namespace
}  // namespace game::testing
