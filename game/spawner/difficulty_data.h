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

struct ScoreDifficultyData {
  SpawnTypes::DifficultyLevelType DifficultyLevelType = SpawnTypes::DifficultyLevelType::Easy;
  float PatternSpawnDelayForThisDifficulty = 0;
  // Only the upper value counts: the row applies while the score is below it.
  IntRange ScoreRange;
  std::vector<SpawnTypes::PatternType> PatternList;

  static void Describe(runtime::RecordBuilder<ScoreDifficultyData>& record);
};

struct LevelDifficultyData {
  int32_t Level = 0;
  float GlobalPatternSpawnDelay = 0;
  std::vector<SpawnTypes::PatternType> PatternList;

  static void Describe(runtime::RecordBuilder<LevelDifficultyData>& record);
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
