// The pilot's rules. Distances are world units; the golfer walks 5 a second at full deflection, a swing leaves
// from its attack point once a second while it moves and reaches about 3 ahead, and a shot ball flies 30 along
// the swing's direction, so a flag 20 away forgives about two degrees.
#include "game/autoplay/autoplay_pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {
namespace {

using runtime::Vec2;

constexpr float kStandOff = 1.3f;         // swing start to ball when lined up
constexpr float kArrived = 0.12f;         // close enough to the stand point
constexpr float kBrakingDistance = 0.8f;  // slows down this near a stand point so it stops on it
constexpr float kSlowWalk = 0.3f;         // into the ball: at most 1.5 a second, so a swing always meets it
constexpr float kLongestShot = 26;        // the ball's flight minus a margin
constexpr float kPickupDetour = 2.5f;     // coins and items this near are fetched on the way
constexpr float kBallThreatRadius = 1.5f;
constexpr float kTwoPi = 6.2831853f;
// Where a swing can meet a ball, from the swing's start along the walk: a little behind (the ball sits in it as
// it appears), its flight, and the projectile's and ball's radii with a margin either side.
constexpr float kSwingBack = 0.9f;
constexpr float kSwingReach = 3.9f;
constexpr float kSwingWidth = 1.05f;
constexpr float kCirclePeriod = 4;

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
Vec2 Perpendicular(Vec2 v) { return {-v.y, v.x}; }

Vec2 Normalized(Vec2 v) {
  const float length = v.Length();
  return length > 1e-6f ? v / length : Vec2{};
}

Vec2 ClampLength(Vec2 v, float limit) {
  const float length = v.Length();
  return length > limit ? v * (limit / length) : v;
}

bool Inside(const AutoplayField& field, Vec2 point, float margin) {
  return point.x >= field.BoundsMin.x - margin && point.x <= field.BoundsMax.x + margin &&
         point.y >= field.BoundsMin.y - margin && point.y <= field.BoundsMax.y + margin;
}

// Distance from a point to the segment a-b.
float SegmentDistance(Vec2 point, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float lengthSquared = Dot(ab, ab);
  const float t = lengthSquared > 1e-8f ? std::clamp(Dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return (point - (a + ab * t)).Length();
}

Vec2 Rotated(Vec2 v, float radians) {
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Full speed far away, slowing on the last stretch so the golfer stops on the point instead of past it.
Vec2 Arrive(Vec2 from, Vec2 to) {
  const Vec2 offset = to - from;
  const float distance = offset.Length();
  if (distance < 1e-6f) return {};
  const float speed = std::clamp(distance / kBrakingDistance, 0.15f, 1.0f);
  return offset * (speed / distance);
}

}  // namespace

void AutoplayPilot::Reset() {
  hasTarget_ = false;
  linedUp_ = false;
}

Vec2 AutoplayPilot::SwingOffset(const AutoplayField& field, Vec2 direction) {
  // The golfer turns to the side it walks to; straight up or down it keeps the side it had.
  const float facing = direction.x > 0 ? 1.0f : direction.x < 0 ? -1.0f : field.Facing;
  return {field.AttackOffset.x * facing, field.AttackOffset.y};
}

Vec2 AutoplayPilot::StandPoint(const AutoplayField& field, Vec2 ball, Vec2 flag) {
  const Vec2 direction = Normalized(flag - ball);
  return ball - direction * kStandOff - SwingOffset(field, direction);
}

void AutoplayPilot::KeepOrChooseTarget(const AutoplayField& field) {
  if (hasTarget_) {
    // The same ball if one still rests where it lay; a shot, eaten or taken ball ends the plan.
    bool found = false;
    for (const Vec2 ball : field.RestingBalls) {
      if ((ball - targetBall_).Length() < 0.3f) {
        targetBall_ = ball;
        found = true;
        break;
      }
    }
    if (found) return;
    hasTarget_ = false;
    linedUp_ = false;
  }
  float best = std::numeric_limits<float>::max();
  for (const Vec2 ball : field.RestingBalls) {
    bool threatened = false;
    for (const AutoplayField::Threat& threat : field.Threats) {
      if ((threat.Position - ball).Length() < kBallThreatRadius) threatened = true;
    }
    if (threatened) continue;
    for (const Vec2 flag : field.Flags) {
      const float shot = (flag - ball).Length();
      if (shot > kLongestShot || shot < 0.5f) continue;
      const Vec2 stand = StandPoint(field, ball, flag);
      if (!Inside(field, stand, -0.05f)) continue;
      const float cost = (stand - field.Golfer).Length() + 0.2f * shot;
      if (cost < best) {
        best = cost;
        targetBall_ = ball;
        targetFlag_ = flag;
        hasTarget_ = true;
      }
    }
  }
}

Vec2 AutoplayPilot::TowardsTarget(const AutoplayField& field) {
  const Vec2 direction = Normalized(targetFlag_ - targetBall_);
  const Vec2 side = Perpendicular(direction);
  const Vec2 swingStart = field.Golfer + SwingOffset(field, direction);
  const float ahead = Dot(targetBall_ - swingStart, direction);
  const float across = Dot(targetBall_ - swingStart, side);
  if (linedUp_) {
    // Straight along the line and nothing else: the swing sends the ball the way the golfer walks.
    if (ahead < -0.8f || std::fabs(across) > 0.5f) {
      linedUp_ = false;
    } else {
      return direction * kSlowWalk;
    }
  }
  const Vec2 stand = StandPoint(field, targetBall_, targetFlag_);
  if ((stand - field.Golfer).Length() < kArrived) {
    linedUp_ = true;
    return direction * kSlowWalk;
  }
  // Level with or past the ball, a swing on the way could send it anywhere: go round it on the near side.
  Vec2 move = Arrive(field.Golfer, stand);
  if (ahead < kStandOff * 0.5f && std::fabs(across) < 2.2f) {
    const float sign = across > 0 ? -1.0f : 1.0f;
    // Well behind the ball, so the way on from there to the stand point never comes level with it again.
    const Vec2 around = targetBall_ + side * (sign * 2.4f) - direction * 2.0f;
    move = Normalized(around - field.Golfer);
  }
  return AvoidSwingingAt(field, targetBall_, move);
}

bool AutoplayPilot::SwingWouldHit(const AutoplayField& field, Vec2 ball, Vec2 move) {
  const Vec2 heading = Normalized(move);
  if (heading.x == 0 && heading.y == 0) return false;
  const Vec2 offset = ball - (field.Golfer + SwingOffset(field, heading));
  const float along = Dot(offset, heading);
  return along > -kSwingBack && along < kSwingReach && std::fabs(Dot(offset, Perpendicular(heading))) < kSwingWidth;
}

Vec2 AutoplayPilot::AvoidSwingingAt(const AutoplayField& field, Vec2 ball, Vec2 move) {
  if (!SwingWouldHit(field, ball, move)) return move;
  // The nearest turn either way that keeps the ball out of the swing; standing still never swings.
  for (int step = 1; step <= 5; ++step) {
    for (const float sign : {1.0f, -1.0f}) {
      const Vec2 turned = Rotated(move, sign * static_cast<float>(step) * kTwoPi / 12);
      if (!SwingWouldHit(field, ball, turned)) return turned;
    }
  }
  return {};
}

Vec2 AutoplayPilot::AwayFromThreats(const AutoplayField& field, float& danger) {
  Vec2 push;
  danger = 0;
  for (const AutoplayField::Threat& threat : field.Threats) {
    const Vec2 offset = field.Golfer - threat.Position;
    const float distance = offset.Length();
    const Vec2 away = distance > 1e-4f ? offset / distance : Vec2{1, 0};
    float weight = 0;
    switch (threat.Kind) {
      // A crowded field costs a hit for every goose walked into and every crocodile let within its dash, so the
      // bot gives both a wide berth, as a player who means to last does.
      case AutoplayField::ThreatKind::Goose:
        weight = std::max(0.0f, (2.6f - distance) / 2.6f) * 3.0f;
        break;
      case AutoplayField::ThreatKind::Egg:
        weight = std::max(0.0f, (2.6f - distance) / 2.6f) * 2.5f;
        break;
      case AutoplayField::ThreatKind::Crocodile:
        weight = std::max(0.0f, (6.5f - distance) / 6.5f) * 3.0f;
        break;
      case AutoplayField::ThreatKind::DashingCrocodile: {
        // Sideways out of the dash's line; behind the crocodile there is nothing to fear.
        const float lineDistance = SegmentDistance(field.Golfer, threat.Position, threat.DashEnd);
        if (lineDistance < 1.8f) {
          const Vec2 dash = Normalized(threat.DashEnd - threat.Position);
          Vec2 out = Perpendicular(dash);
          if (Dot(out, offset) < 0) out = out * -1.0f;
          const float w = (1.8f - lineDistance) / 1.8f * 3.0f + 1.0f;
          push = push + out * w;
          danger = std::max(danger, w);
        }
        continue;
      }
    }
    push = push + away * weight;
    danger = std::max(danger, weight);
  }
  return push;
}

Vec2 AutoplayPilot::Steer(const AutoplayField& field, float roundSeconds) {
  if (style_ == Style::StandStill) return {};
  if (style_ == Style::Circles) {
    const float angle = roundSeconds * kTwoPi / kCirclePeriod;
    return {std::cos(angle), std::sin(angle)};
  }
  KeepOrChooseTarget(field);

  // The nearest pickup: fetched when it is close, or when there is no ball to line up.
  const Vec2* pickup = nullptr;
  float pickupDistance = std::numeric_limits<float>::max();
  for (const Vec2& candidate : field.Pickups) {
    const float distance = (candidate - field.Golfer).Length();
    if (distance < pickupDistance && Inside(field, candidate, 0)) {
      pickupDistance = distance;
      pickup = &candidate;
    }
  }

  Vec2 goal;
  if (pickup != nullptr && !linedUp_ && (pickupDistance < kPickupDetour || !hasTarget_)) {
    goal = Normalized(*pickup - field.Golfer);
  } else if (hasTarget_) {
    goal = TowardsTarget(field);
  } else if (!field.Bushes.empty()) {
    // Walking into a bush swings at it, and a broken bush usually drops a coin.
    const Vec2* nearest = &field.Bushes.front();
    for (const Vec2& bush : field.Bushes) {
      if ((bush - field.Golfer).Length() < (*nearest - field.Golfer).Length()) nearest = &bush;
    }
    goal = Normalized(*nearest - field.Golfer);
  } else {
    goal = Arrive(field.Golfer, {0, 0}) * 0.5f;
  }

  float danger = 0;
  const Vec2 push = AwayFromThreats(field, danger);
  Vec2 move = ClampLength(goal, 1);
  if (danger >= 0.05f) {
    // Safety first: a lined-up walk given up for a dodge is lined up again afterwards.
    linedUp_ = false;
    move = Normalized(Normalized(goal) + push);
  }
  // Fetching a coin or dodging must not spoil the ball being lined up either.
  if (hasTarget_ && !linedUp_) move = AvoidSwingingAt(field, targetBall_, move);
  return move;
}

}  // namespace game
