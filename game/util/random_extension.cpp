// Random draws from the host's generator and the weighted choices built on them.
#include "game/util/random_extension.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

#include "runtime/core/engine.h"

namespace game {
namespace {

// Turns a 32-bit generator into unit floats, bounded integers and weighted choices. The static
// draws go through one source pointer, which a guard can swap for its lifetime, so the weighted
// choices follow a scripted source too. The default source looks up the current engine at each
// draw and uses a fixed-seed generator when there is none.
class EngineSource : public RandomSource {
 public:
  float Value() override {
    const uint32_t bits = Generator()();
    // Dividing by the largest 32-bit value lets 1 itself come up.
    return static_cast<float>(static_cast<double>(bits) / 4294967295.0);
  }
  int32_t Range(int32_t min, int32_t max) override {
    if (max <= min) return min;
    // The distribution includes both its ends, hence max - 1.
    std::uniform_int_distribution<int32_t> distribution(min, max - 1);
    return distribution(Generator());
  }

 private:
  static std::mt19937& Generator() {
    if (runtime::Engine* engine = runtime::Engine::CurrentOrNull()) return engine->Random();
    static std::mt19937 fallback(12345);
    return fallback;
  }
};

EngineSource gEngineSource;
RandomSource* gSource = &gEngineSource;

}  // namespace

float Random::Value() { return gSource->Value(); }

float Random::Range(float min, float max) { return min + (max - min) * gSource->Value(); }

int32_t Random::Range(int32_t min, int32_t max) { return gSource->Range(min, max); }

// The source is not owned and must outlive the guard. Nested guards must end in reverse order, as
// each puts back the pointer it found.
Random::Override::Override(RandomSource& source) : previous_(gSource) { gSource = &source; }

Random::Override::~Override() { gSource = previous_; }

bool RandomExtension::WeightedBool(float truePercentage) {
  // A draw can be exactly 0, which would pass the <= below.
  if (truePercentage <= 0) return false;
  return Random::Value() <= truePercentage;
}

int32_t RandomExtension::WeightedFloatsSingleRoll(std::span<const float> weights) {
  float r = Random::Value();
  for (size_t i = 0; i < weights.size(); ++i) {
    if (r <= weights[i]) return static_cast<int32_t>(i);
    // With weights {0.2, 0.5, 0.3} a draw of 0.6 leaves 0.4 after the first, which falls within
    // 0.5 and gives index 1.
    r -= weights[i];
  }
  return 0;
}

int32_t RandomExtension::WeightedFloatsMultipleRolls(std::span<const float> weights) {
  for (size_t i = weights.size(); i-- > 0;) {
    // Each weight gets its own draw, last index first: {0.5, 0.5} gives index 1 half the time, and
    // index 0 otherwise, by its own draw or the fallback.
    if (weights[i] > 0 && Random::Value() <= weights[i]) return static_cast<int32_t>(i);
  }
  return 0;
}

int32_t RandomExtension::FitnessProportionateSelection(std::span<const float> weights) {
  const float sum = std::accumulate(weights.begin(), weights.end(), 0.0f);
  float t = Random::Value() * sum;
  // A weight of 0 is never drawn, not even by a draw of exactly 0; rounding that leaves t above 0 after the last
  // weight gives the last index that has any weight.
  int32_t lastWeighted = -1;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    lastWeighted = static_cast<int32_t>(i);
    t -= weights[i];
    if (t <= 0) return lastWeighted;
  }
  return lastWeighted >= 0 ? lastWeighted : 0;
}

int32_t RandomExtension::RoundRobinTournamentSelection(std::span<const float> weights, float alpha) {
  if (weights.empty()) return 0;
  std::vector<std::pair<float, int32_t>> ranked;
  ranked.reserve(weights.size());
  for (size_t i = 0; i < weights.size(); ++i) ranked.emplace_back(weights[i], static_cast<int32_t>(i));
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Reversing puts the later index first among equal weights: {1, 3, 3} is tried as 2, 1, 0. With
  // alpha 0.25 their chances are 0.75, 0.1875 and 0.0625, the last one also taking what nobody
  // won.
  std::reverse(ranked.begin(), ranked.end());
  for (const auto& [weight, position] : ranked) {
    if (Random::Value() > alpha) return position;
  }
  return ranked.back().second;
}

}  // namespace game
