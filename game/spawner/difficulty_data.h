// The rows of the two difficulty tables: which patterns may come, and how long to wait between them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/spawner/spawn_types.h"
#include "runtime/core/field_codec.h"

namespace game {

// Two whole numbers, lowest first, written [lower, upper] in data.
struct IntRange {
  int32_t x = 0;
  int32_t y = 0;
};

// How a difficulty row bends the rest of the round; every factor is 1 (no change) unless the row says otherwise.
struct DifficultyScaling {
  // Multiplies the world's caps on geese, crocodiles, items and bushes.
  float TimedSpawnCapMultiplier = 1;
  // Multiplies the intervals of the world's four spawn timers (below 1 spawns sooner).
  float TimedSpawnRateMultiplier = 1;
  // Multiplies the golfer's health restore speed (0 stops it).
  float RestoreHealthFactor = 1;
};

struct ScoreDifficultyData {
  SpawnTypes::DifficultyLevelType DifficultyLevelType = SpawnTypes::DifficultyLevelType::Easy;
  float PatternSpawnDelayForThisDifficulty = 0;
  // Only the upper value counts: the row applies while the score is below it.
  IntRange ScoreRange;
  std::vector<SpawnTypes::PatternType> PatternList;
  // How the row bends the rest of the round (see DifficultyScaling); absent in data, 1.
  float TimedSpawnCapMultiplier = 1;
  float TimedSpawnRateMultiplier = 1;
  float RestoreHealthFactor = 1;

  DifficultyScaling Scaling() const { return {TimedSpawnCapMultiplier, TimedSpawnRateMultiplier, RestoreHealthFactor}; }

  static void Describe(runtime::RecordBuilder<ScoreDifficultyData>& record);
};

struct LevelDifficultyData {
  int32_t Level = 0;
  float GlobalPatternSpawnDelay = 0;
  std::vector<SpawnTypes::PatternType> PatternList;
  // How the row bends the rest of the round (see DifficultyScaling); absent in data, 1.
  float TimedSpawnCapMultiplier = 1;
  float TimedSpawnRateMultiplier = 1;
  float RestoreHealthFactor = 1;

  DifficultyScaling Scaling() const { return {TimedSpawnCapMultiplier, TimedSpawnRateMultiplier, RestoreHealthFactor}; }

  static void Describe(runtime::RecordBuilder<LevelDifficultyData>& record);
};

// One row of the play-time table: while the round's played seconds are below the upper value, the difficulty is
// at least the row of the same position in the score (or level) table. The round so gets harder with time even
// when the score stands still.
struct TimeDifficultyData {
  // Whole seconds of play; only the upper value counts, as for the score rows.
  IntRange TimeRange;

  static void Describe(runtime::RecordBuilder<TimeDifficultyData>& record);
};

}  // namespace game

namespace runtime {

template <>
struct FieldCodec<game::IntRange> {
  static Result Read(const Json& j, game::IntRange& out, LoadContext& context) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number_integer() || !j[1].is_number_integer()) {
      return context.Error("expected a list of 2 whole numbers");
    }
    FAIRWAY_TRY(FieldCodec<int32_t>::Read(j[0], out.x, context));
    return FieldCodec<int32_t>::Read(j[1], out.y, context);
  }
  static void Write(const game::IntRange& value, Json& out) { out = Json::array({value.x, value.y}); }
};

}  // namespace runtime
