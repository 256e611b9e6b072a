// What the bot sees of a round in one frame, in world units: the golfer, the balls, the flags, what can hurt and
// what can be picked up. Filled by AutoplayFieldReader from the scene's objects; kept plain so the pilot's
// choices can be checked on made-up fields.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/math_types.h"

namespace game {

struct AutoplayField {
  enum class ThreatKind : int32_t { Goose, Crocodile, DashingCrocodile, Egg };
  struct Threat {
    ThreatKind Kind = ThreatKind::Goose;
    runtime::Vec2 Position;
    runtime::Vec2 DashEnd;  // where a dashing crocodile is heading
  };

  runtime::Vec2 Golfer;
  // From the golfer to where its swing starts, facing right; mirrored when it faces left.
  runtime::Vec2 AttackOffset{0.6f, 0.5f};
  float Facing = 1;  // 1 right, -1 left
  runtime::Vec2 BoundsMin{-11, -8.5f};
  runtime::Vec2 BoundsMax{11, 8.5f};
  std::vector<runtime::Vec2> RestingBalls;
  std::vector<runtime::Vec2> Flags;
  std::vector<Threat> Threats;
  std::vector<runtime::Vec2> Pickups;  // coins lying still and items
  std::vector<runtime::Vec2> Bushes;

  // Room for a crowded field, so the lists do not grow at each new peak of a round.
  AutoplayField() {
    constexpr size_t kRoom = 128;
    RestingBalls.reserve(kRoom);
    Flags.reserve(kRoom);
    Threats.reserve(kRoom);
    Pickups.reserve(kRoom);
    Bushes.reserve(kRoom);
  }

  // Empties the lists and keeps their room, so a frame's reading allocates nothing once they have grown.
  void Clear() {
    RestingBalls.clear();
    Flags.clear();
    Threats.clear();
    Pickups.clear();
    Bushes.clear();
  }
};

}  // namespace game
