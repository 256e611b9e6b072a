// Which pattern comes next: the difficulty row for the score and the time played, then the patterns the current one
// allows, then not one of the last few, then a weighted draw. Keeps its working lists between choices, so choosing
// allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/spawner/difficulty_data.h"
#include "game/spawner/pattern_asset.h"
#include "game/spawner/spawn_reports.h"
#include "game/spawner/spawn_types.h"

namespace game {

class PatternChooser {
 public:
  using PatternType = SpawnTypes::PatternType;
  using DifficultyType = SpawnTypes::DifficultyType;

  struct Tables {
    DifficultyType mode = DifficultyType::Score;
    std::span<const ScoreDifficultyData> scoreRows;
    std::span<const LevelDifficultyData> levelRows;
    // Optional: without rows the difficulty follows the score alone.
    std::span<const TimeDifficultyData> timeRows;
  };

  struct Situation {
    int32_t score = 0;
    // Seconds played in the round.
    float seconds = 0;
    // Null on the first spawn of a run: compatibility does not apply then.
    const PatternData* current = nullptr;
    // The first pattern and every pattern chosen as next, oldest first.
    std::span<const PatternType> history;
    uint32_t notToOverlap = 1;
  };

  PatternChooser();

  // The first row whose upper score lies above the score, else the last row; -1 for an empty table.
  static int32_t ScoreRow(std::span<const ScoreDifficultyData> rows, int32_t score);
  // The row at the score's position, kept within the table; -1 for an empty table.
  static int32_t LevelRow(std::span<const LevelDifficultyData> rows, int32_t score);
  // The first row whose upper second lies above the played seconds, else the last row; -1 for an empty table.
  static int32_t TimeRow(std::span<const TimeDifficultyData> rows, float seconds);
  // The row of the mode's table that applies: the higher of the score's row and the time row, kept within the
  // table; -1 when the mode's table is empty.
  static int32_t Row(const Tables& tables, int32_t score, float seconds);
  // The applying row's factors; all 1 for an empty table.
  static DifficultyScaling Scaling(const Tables& tables, int32_t score, float seconds);

  PatternType Choose(const Tables& tables, const PatternAsset& asset, const Situation& situation,
                     SpawnReports& reports);
  // Seconds the row adds between patterns; 0 (and an error) for an empty table.
  static float GlobalPatternSpawnDelay(const Tables& tables, int32_t score, float seconds, SpawnReports& reports);

 private:
  std::vector<PatternType> candidates_;
  std::vector<float> weights_;
};

}  // namespace game
