// The difficulty rows' fields as the scene names them.
#include "game/spawner/difficulty_data.h"

namespace game {

// Ties the members of the score rows and the level rows to their names in data, and gives the
// delay in each row type a lower bound of 0, with Min written directly after the field it limits.
void ScoreDifficultyData::Describe(runtime::RecordBuilder<ScoreDifficultyData>& record) {
  record.Field("DifficultyLevelType", &ScoreDifficultyData::DifficultyLevelType)
      .Field("PatternSpawnDelayForThisDifficulty", &ScoreDifficultyData::PatternSpawnDelayForThisDifficulty)
      .Min(0)
      .Field("ScoreRange", &ScoreDifficultyData::ScoreRange)
      .Field("PatternList", &ScoreDifficultyData::PatternList);
}

void LevelDifficultyData::Describe(runtime::RecordBuilder<LevelDifficultyData>& record) {
  record.Field("Level", &LevelDifficultyData::Level)
      .Field("GlobalPatternSpawnDelay", &LevelDifficultyData::GlobalPatternSpawnDelay)
      .Min(0)
      .Field("PatternList", &LevelDifficultyData::PatternList);
}

}  // namespace game
