// How crowded a round is. The setting "game.density" (1 as shipped) scales the pattern spawner's pace and
// live-ball cap, the world's caps on geese, crocodiles, items and bushes, and the pools that supply them, so
// the round benchmark can fill the field ten times over with the real game.
#pragma once

#include <cstdint>

namespace game {

class GameDensity {
 public:
  static constexpr float kLeast = 0.1f;
  static constexpr float kMost = 20.0f;

  // The setting, clamped to kLeast..kMost; 1 without settings or for a value that is no number.
  static float Read();
  // A count scaled by the density, rounded, and never 0 where the count was not.
  static int32_t Scale(int32_t count, float density);
};

}  // namespace game
