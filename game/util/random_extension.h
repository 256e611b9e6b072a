// Weighted random choices and the game's one source of random draws (the host's seeded generator).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "runtime/core/math_types.h"

namespace game {

// Where draws come from; the host's generator unless a test scripts them.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A float draw from 0 to 1, both ends included.
  virtual float Value() = 0;
  // An integer draw from min (included) to max (excluded); min when the range is empty.
  virtual int32_t Range(int32_t min, int32_t max) = 0;
};

class Random {
 public:
  static float Value();
  // Both ends included.
  static float Range(float min, float max);
  static int32_t Range(int32_t min, int32_t max);

  // Replaces the source until the returned guard goes; for tests that need exact draws.
  class Override {
   public:
    explicit Override(RandomSource& source);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    RandomSource* previous_;
  };
};

class RandomExtension {
 public:
  // `truePercentage` is a fraction: 0 or less is always false without a draw, 1 or more always true.
  static bool WeightedBool(float truePercentage);
  static int32_t WeightedFloatsSingleRoll(std::span<const float> weights);
  static int32_t WeightedFloatsMultipleRolls(std::span<const float> weights);
  // A roulette draw: never an index whose weight is 0 while any weight is above 0; the first index when none is.
  static int32_t FitnessProportionateSelection(std::span<const float> weights);
  // Each candidate, from the highest weight down, is taken with chance 1 - alpha; weights must not be empty.
  static int32_t RoundRobinTournamentSelection(std::span<const float> weights, float alpha);
  static float RandomValueFromRange(runtime::Vec2 range) { return Random::Range(range.x, range.y); }

  // One of the listed values of an enumeration, uniformly.
  template <class E, size_t N>
  static E UniformDistributionEnum(const std::array<E, N>& values) {
    return values[static_cast<size_t>(Random::Range(0, static_cast<int32_t>(N)))];
  }
};

}  // namespace game
