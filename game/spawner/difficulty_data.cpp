// The difficulty rows' fields as the scene names them.
#include "game/spawner/difficulty_data.h"

namespace game {

// Each Min or Range belongs to the field named just before it, so a field inserted between the two
// would take over the limit. The cap and health factors may be 0, which allows no timed spawns or
// stops healing, but the rate factor multiplies timer intervals and so starts at 0.01: a 10 second
// interval shrinks to 0.1 at the least, never to 0.
void ScoreDifficultyData::Describe(runtime::RecordBuilder<ScoreDifficultyData>& record) {
  record.Field("DifficultyLevelType", &ScoreDifficultyData::DifficultyLevelType)
      .Field("PatternSpawnDelayForThisDifficulty", &ScoreDifficultyData::PatternSpawnDelayForThisDifficulty)
      .Min(0)
      .Field("ScoreRange", &ScoreDifficultyData::ScoreRange)
      .Field("PatternList", &ScoreDifficultyData::PatternList)
      .Field("TimedSpawnCapMultiplier", &ScoreDifficultyData::TimedSpawnCapMultiplier)
      .Range(0, 100)
      .Field("TimedSpawnRateMultiplier", &ScoreDifficultyData::TimedSpawnRateMultiplier)
      .Range(0.01, 100)
      .Field("RestoreHealthFactor", &ScoreDifficultyData::RestoreHealthFactor)
      .Range(0, 100);
}

// Keep the three factor limits equal to those of the score rows, since both kinds end up in the
// same DifficultyScaling.
void LevelDifficultyData::Describe(runtime::RecordBuilder<LevelDifficultyData>& record) {
  record.Field("Level", &LevelDifficultyData::Level)
      .Field("GlobalPatternSpawnDelay", &LevelDifficultyData::GlobalPatternSpawnDelay)
      .Min(0)
      .Field("PatternList", &LevelDifficultyData::PatternList)
      .Field("TimedSpawnCapMultiplier", &LevelDifficultyData::TimedSpawnCapMultiplier)
      .Range(0, 100)
      .Field("TimedSpawnRateMultiplier", &LevelDifficultyData::TimedSpawnRateMultiplier)
      .Range(0.01, 100)
      .Field("RestoreHealthFactor", &LevelDifficultyData::RestoreHealthFactor)
      .Range(0, 100);
}

void TimeDifficultyData::Describe(runtime::RecordBuilder<TimeDifficultyData>& record) {
  record.Field("TimeRange", &TimeDifficultyData::TimeRange);
}

}  // namespace game
