// Choosing patterns: the difficulty row by score and by level, compatibility, recent history and weighted draws
// with scripted random numbers.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "game/spawner/pattern_chooser.h"
#include "game/util/random_extension.h"
#include "tests/game/game_fixture.h"

namespace game::testing {
namespace {

using PatternType = SpawnTypes::PatternType;
using P = PatternType;

class Draws : public RandomSource {
 public:
  explicit Draws(std::vector<float> values) : values_(values.begin(), values.end()) {}
  float Value() override {
    ++taken;
    if (values_.empty()) return 0.5f;
    const float value = values_.front();
    values_.pop_front();
    return value;
  }
  int32_t Range(int32_t min, int32_t) override { return min; }
  int taken = 0;

 private:
  std::deque<float> values_;
};

// Every row starts at 0, so the ranges overlap on purpose: a lookup that also tested the lower
// bound would still find the first row whose upper bound lies above the score.
ScoreDifficultyData ScoreRow(int32_t upper, std::vector<PatternType> patterns, float delay = 0) {
  ScoreDifficultyData row;
  row.ScoreRange = {0, upper};
  row.PatternList = std::move(patterns);
  row.PatternSpawnDelayForThisDifficulty = delay;
  return row;
}

LevelDifficultyData LevelRow(int32_t level, std::vector<PatternType> patterns, float delay = 0) {
  LevelDifficultyData row;
  row.Level = level;
  row.PatternList = std::move(patterns);
  row.GlobalPatternSpawnDelay = delay;
  return row;
}

// Checks both lookups over the same inputs, since a level table takes the same number as a level.
// Each result is an index into the table, and -1 stands for an empty table.
TEST(PatternChooser, PatternChooser_RowsByScoreAndByLevel) {
  // Only the upper bound counts; past the last row the last row holds.
  const std::vector<ScoreDifficultyData> score{ScoreRow(100, {}), ScoreRow(200, {}), ScoreRow(300, {})};
  // Levels are numbered from 1 at design time, and the row is found by position.
  const std::vector<LevelDifficultyData> level{LevelRow(1, {}), LevelRow(2, {}), LevelRow(3, {})};
  struct Case {
    int32_t score;
    int32_t scoreRow;
    int32_t levelRow;
  };
  // The upper bound is exclusive: 99 is still in row 0, while 100 is in row 1. A level is clamped
  // to the table's positions, so -4 gives row 0, 1 gives row 1, and 3 or more gives row 2, the
  // last of three.
  const std::array<Case, 9> cases{{
      {-4, 0, 0},
      {0, 0, 0},
      {1, 0, 1},
      {2, 0, 2},
      {3, 0, 2},
      {99, 0, 2},
      {100, 1, 2},
      {150, 1, 2},
      {300, 2, 2},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(PatternChooser::ScoreRow(score, c.score), c.scoreRow);
    EXPECT_EQ(PatternChooser::LevelRow(level, c.score), c.levelRow);
  }
  EXPECT_EQ(PatternChooser::ScoreRow(score, 1000000), 2);
  EXPECT_EQ(PatternChooser::ScoreRow({}, 5), -1);
  EXPECT_EQ(PatternChooser::LevelRow({}, 5), -1);
}

// Checks that play time can push a round into a harder row than its score would, and that the same
// row then supplies the scaling factors and the delay.
TEST(PatternChooser, PatternChooser_RowIsTheHigherOfTheScoreRowAndThePlayTimeRow) {
  std::vector<ScoreDifficultyData> score{ScoreRow(10, {}), ScoreRow(20, {}), ScoreRow(30, {}), ScoreRow(1000, {})};
  // Each of these rows changes one factor only, so a wrong row shows up as a wrong factor in the
  // scaling checks below.
  score[1].TimedSpawnCapMultiplier = 2;
  score[2].TimedSpawnRateMultiplier = 0.5f;
  score[3].RestoreHealthFactor = 0;
  const std::vector<LevelDifficultyData> level{LevelRow(1, {}), LevelRow(2, {}), LevelRow(3, {})};
  // Time rows beyond the table's last row keep the last row.
  const std::vector<TimeDifficultyData> time{{{0, 60}}, {{60, 120}}, {{120, 240}}, {{240, 480}}, {{480, 900}}};
  struct Case {
    int32_t score;
    float seconds;
    bool timed;
    int32_t scoreRow;
    int32_t levelRow;
  };
  // Row takes the larger of two indices. At 5 points and 130 s the score gives row 0 and the time
  // row 2, so row 2 wins; at 15 points and 30 s it is score row 1 against time row 0. Time bounds
  // are exclusive too: 59.9 s is row 0 and 60 s is row 1.
  const std::array<Case, 10> cases{{
      {0, 0, true, 0, 0},
      {0, 59.9f, true, 0, 0},
      {0, 60, true, 1, 1},
      {15, 30, true, 1, 2},    // the score leads (a level table takes the score as the level)
      {5, 130, true, 2, 2},    // the time leads
      {25, 130, true, 2, 2},   // both agree
      {0, 300, true, 3, 2},    // the level table has only three rows
      {0, 5000, true, 3, 2},   // past the last time row
      {0, 5000, false, 0, 0},  // without a time table only the score counts
      {35, 10, false, 3, 2},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.score) + " points, " + std::to_string(c.seconds) + " s");
    // An empty span stands for a spawner without a time table, in which case the seconds must have
    // no effect.
    const std::span<const TimeDifficultyData> rows =
        c.timed ? std::span<const TimeDifficultyData>(time) : std::span<const TimeDifficultyData>();
    const PatternChooser::Tables byScore{SpawnTypes::DifficultyType::Score, score, level, rows};
    const PatternChooser::Tables byLevel{SpawnTypes::DifficultyType::Level, score, level, rows};
    EXPECT_EQ(PatternChooser::Row(byScore, c.score, c.seconds), c.scoreRow);
    EXPECT_EQ(PatternChooser::Row(byLevel, c.score, c.seconds), c.levelRow);
  }
  // The row's factors come with it; a row that names none leaves everything as it is.
  const PatternChooser::Tables tables{SpawnTypes::DifficultyType::Score, score, level, time};
  // The score stays 0, so time alone picks the row: 60 s gives row 1, 130 s gives row 2, and 500 s
  // falls into time row 4, which is held at score row 3.
  const struct {
    float seconds;
    DifficultyScaling scaling;
  } factors[] = {{0, {1, 1, 1}}, {60, {2, 1, 1}}, {130, {1, 0.5f, 1}}, {500, {1, 1, 0}}};
  for (const auto& f : factors) {
    SCOPED_TRACE(f.seconds);
    const DifficultyScaling got = PatternChooser::Scaling(tables, 0, f.seconds);
    EXPECT_FLOAT_EQ(got.TimedSpawnCapMultiplier, f.scaling.TimedSpawnCapMultiplier);
    EXPECT_FLOAT_EQ(got.TimedSpawnRateMultiplier, f.scaling.TimedSpawnRateMultiplier);
    EXPECT_FLOAT_EQ(got.RestoreHealthFactor, f.scaling.RestoreHealthFactor);
  }
  // Empty tables have no row to read, so the factors must multiply to 1 and change nothing.
  const DifficultyScaling none = PatternChooser::Scaling({}, 0, 500);
  EXPECT_FLOAT_EQ(none.TimedSpawnCapMultiplier * none.TimedSpawnRateMultiplier * none.RestoreHealthFactor, 1);
  // The delay between patterns follows the same row.
  score[0].PatternSpawnDelayForThisDifficulty = 2;
  // The tables view the vector rather than copy it, so these late changes to the rows are seen
  // through the tables built earlier.
  score[2].PatternSpawnDelayForThisDifficulty = 0.5f;
  SpawnReports reports;
  // At 10 s the row is 0 and the delay 2; at 130 s the row is 2 and the delay 0.5.
  EXPECT_FLOAT_EQ(PatternChooser::GlobalPatternSpawnDelay(tables, 0, 10, reports), 2);
  EXPECT_FLOAT_EQ(PatternChooser::GlobalPatternSpawnDelay(tables, 0, 130, reports), 0.5f);
}

// Holds one chooser with its asset, tables and reports for a whole test. The tables only view the
// row vectors, so a test that assigns new rows must set the matching span again. The reports
// outlive the single calls, which lets a test check that a repeated problem is logged once.
class ChooserTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Fills the enum values 0 to 5 with default data, so these patterns start with equal weights.
    // Anything beyond them, such as Pattern40, is missing from the dictionary.
    for (int i = 1; i <= 6; ++i) asset_.PatternDictionary[static_cast<P>(i - 1)] = PatternData{};
  }
  // Runs one choice with scripted draws. The override is declared after the source, so it ends
  // before the source is destroyed, and the next call starts with a fresh script.
  PatternType Choose(std::vector<float> draws, const PatternChooser::Situation& situation) {
    Draws scripted(std::move(draws));
    Random::Override over(scripted);
    return chooser_.Choose(tables_, asset_, situation, reports_);
  }
  // Counts log lines that contain the text, each line once. A short text also matches longer
  // messages that include it, which the test of empty tables relies on.
  int CountLogged(const std::string& part) const {
    int count = 0;
    for (const auto& line : lines_) count += line.text.find(part) != std::string::npos ? 1 : 0;
    return count;
  }

  PatternAsset asset_;
  std::vector<ScoreDifficultyData> scoreRows_;
  std::vector<LevelDifficultyData> levelRows_;
  PatternChooser::Tables tables_;
  PatternChooser chooser_;
  SpawnReports reports_;
};

// Checks how a draw between 0 and 1 is mapped onto the weights, and what happens when no candidate
// can be drawn.
TEST_F(ChooserTest, PatternChooser_WeightedDrawsNeverTakeAWeightOfZero) {
  scoreRows_ = {ScoreRow(10, {P::Pattern1, P::Pattern2, P::Pattern3})};
  tables_.scoreRows = scoreRows_;
  asset_.PatternDictionary[P::Pattern1].PatternProbabilityValue = 0;
  asset_.PatternDictionary[P::Pattern2].PatternProbabilityValue = 1;
  asset_.PatternDictionary[P::Pattern3].PatternProbabilityValue = 3;
  struct Case {
    float draw;
    PatternType expected;
  };
  // The weights 0, 1 and 3 add up to 4. A draw of 0.25 lands on 0.25 * 4 = 1, which still belongs
  // to Pattern2, while 0.26 lands on 1.04 and goes to Pattern3. A draw of 1 reaches the full total
  // and must still yield a pattern.
  const std::array<Case, 5> cases{{
      {0.0f, P::Pattern2},  // a draw of exactly 0 still skips the weight of 0
      {0.2f, P::Pattern2},
      {0.25f, P::Pattern2},
      {0.26f, P::Pattern3},
      {1.0f, P::Pattern3},
  }};
  PatternChooser::Situation situation;
  // Switches the history filter off, so that only the weights decide.
  situation.notToOverlap = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    EXPECT_EQ(Choose({c.draw}, situation), c.expected);
  }
  // Every weight 0, or every candidate missing from the dictionary: the fallback, with one error.
  asset_.PatternDictionary[P::Pattern2].PatternProbabilityValue = 0;
  asset_.PatternDictionary[P::Pattern3].PatternProbabilityValue = 0;
  EXPECT_EQ(Choose({0.9f}, situation), P::Pattern1);
  // The same failure a second time gives the same fallback but no second error, so the count below
  // stays at 1.
  EXPECT_EQ(Choose({0.9f}, situation), P::Pattern1);
  EXPECT_EQ(CountLogged("no pattern of this difficulty has a weight above 0"), 1);
  scoreRows_ = {ScoreRow(10, {P::Pattern40, P::Pattern4})};
  tables_.scoreRows = scoreRows_;
  // Pattern40 comes first in the row, yet a draw of 0 must pass over it, because it has no data to
  // take a weight from.
  EXPECT_EQ(Choose({0.0f}, situation), P::Pattern4);
  EXPECT_EQ(CountLogged("Pattern40 is not in the Pattern Asset"), 1);
}

// Checks the two filters that run before the draw, alone and together. Compatibility keeps the
// row's patterns that the current pattern lists, and history then removes the latest ones; if
// nothing is left, the result is Pattern1 with an error.
TEST_F(ChooserTest, PatternChooser_CompatibilityAndHistoryNarrowTheCandidates) {
  scoreRows_ = {ScoreRow(10, {P::Pattern1, P::Pattern2, P::Pattern3, P::Pattern4})};
  tables_.scoreRows = scoreRows_;
  PatternData compatible;
  compatible.PatternCompatibilityEnabled = true;
  compatible.PatternCompatibilityList = {P::Pattern2, P::Pattern4};
  PatternData lacking;
  lacking.PatternCompatibilityEnabled = true;
  // Pattern6 exists in the asset but not in the row. Compatibility can only narrow the row, never
  // add to it, so this list leaves no candidate.
  lacking.PatternCompatibilityList = {P::Pattern6};
  const std::vector<PatternType> history{P::Pattern1, P::Pattern3, P::Pattern2};
  struct Case {
    const char* name;
    const PatternData* current;
    std::vector<PatternType> history;
    uint32_t notToOverlap;
    float draw;
    PatternType expected;
    const char* logged;
  };
  // History is read from its end: for Pattern1, Pattern3, Pattern2 and a count of 2, the last two
  // go and Pattern1 and Pattern4 remain, so a draw of 0.1 takes Pattern1. With a count of 3 only
  // Pattern4 is left. In the last case compatibility leaves Pattern2 and Pattern4, and history
  // removes both.
  const std::array<Case, 7> cases{{
      {"no filter", nullptr, {}, 0, 0.9f, P::Pattern4, nullptr},
      {"only compatible ones", &compatible, {}, 0, 0.1f, P::Pattern2, "Removed: Pattern1"},
      {"compatible and not the last", &compatible, {P::Pattern2}, 1, 0.1f, P::Pattern4, "Removed: Pattern3"},
      {"not the last two", nullptr, history, 2, 0.1f, P::Pattern1, nullptr},
      {"more history than candidates", nullptr, history, 3, 0.1f, P::Pattern4, nullptr},
      {"compatibility lacks every candidate",
       &lacking,
       {},
       0,
       0.1f,
       P::Pattern1,
       "Pattern list is empty in Difficulty Controls on Spawn Controller"},
      {"history removes the last",
       &compatible,
       {P::Pattern2, P::Pattern4},
       2,
       0.1f,
       P::Pattern1,
       "'Number of Pattern Not To Overlap' cannot be more than total pattern number - 1"},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    PatternChooser::Situation situation;
    situation.current = c.current;
    situation.history = c.history;
    situation.notToOverlap = c.notToOverlap;
    EXPECT_EQ(Choose({c.draw}, situation), c.expected);
    // A null text means that the case makes no claim about the log, not that nothing was logged.
    if (c.logged != nullptr) {
      EXPECT_EQ(CountLogged(c.logged), 1);
    }
  }
}

TEST_F(ChooserTest, PatternChooser_EmptyTablesFallBackToPatternOneAndNoDelay) {
  PatternChooser::Situation situation;
  struct Case {
    SpawnTypes::DifficultyType mode;
    const char* logged;
    const char* delayLogged;
  };
  const std::array<Case, 2> cases{{
      {SpawnTypes::DifficultyType::Score, "Score Difficulty Data List is empty... This will always trigger Pattern 1",
       "Score Difficulty Data List is empty"},
      {SpawnTypes::DifficultyType::Level, "Level Difficulty Data List is empty... This will always trigger Pattern 1",
       "Level Difficulty Data List is empty"},
  }};
  for (const Case& c : cases) {
    tables_ = {};
    tables_.mode = c.mode;
    lines_.clear();
    EXPECT_EQ(Choose({}, situation), P::Pattern1);
    EXPECT_EQ(CountLogged(c.logged), 1);
    EXPECT_EQ(PatternChooser::GlobalPatternSpawnDelay(tables_, 0, 0, reports_), 0);
    // The lines are not cleared between the two calls, and the longer message from Choose contains
    // this text as well, so one line from each call makes 2.
    EXPECT_EQ(CountLogged(c.delayLogged), 2);
  }
  scoreRows_ = {ScoreRow(5, {P::Pattern1}, 2), ScoreRow(15, {P::Pattern2}, 1.5f)};
  levelRows_ = {LevelRow(1, {P::Pattern3}, 0.7f), LevelRow(2, {P::Pattern4}, 0.4f)};
  tables_ = {SpawnTypes::DifficultyType::Score, scoreRows_, levelRows_, {}};
  // A score of 7 is past the first upper bound of 5 and lands in row 1; 70 is past every bound and
  // keeps that last row.
  EXPECT_FLOAT_EQ(PatternChooser::GlobalPatternSpawnDelay(tables_, 7, 0, reports_), 1.5f);
  EXPECT_FLOAT_EQ(PatternChooser::GlobalPatternSpawnDelay(tables_, 70, 0, reports_), 1.5f);
  tables_.mode = SpawnTypes::DifficultyType::Level;
  EXPECT_FLOAT_EQ(PatternChooser::GlobalPatternSpawnDelay(tables_, 0, 0, reports_), 0.7f);
  EXPECT_FLOAT_EQ(PatternChooser::GlobalPatternSpawnDelay(tables_, 9, 0, reports_), 0.4f);
  // In level mode a default situation reads the first level row, whose only pattern is Pattern3;
  // the score rows, still set, must be ignored.
  EXPECT_EQ(Choose({0.5f}, {}), P::Pattern3);
}

// The editor's enum and the runtime's enum give the same spawn point different numbers, 10 and 6
// for SpawnPoint7, so a plain cast between them would name another entry. The index counts from 0,
// and -1 marks an editor choice that is no numbered spawn point.
TEST(SpawnTypes, SpawnTypes_EditorSpawnPointsNameTheSameSpawnPoints) {
  EXPECT_EQ(static_cast<int32_t>(SpawnTypes::EditorSpawnPointType::SpawnPoint7), 10);
  EXPECT_EQ(static_cast<int32_t>(SpawnTypes::SpawnPointType::SpawnPoint7), 6);
  EXPECT_EQ(SpawnTypes::EnumConverter(SpawnTypes::SpawnPointType::SpawnPoint7),
            SpawnTypes::EditorSpawnPointType::SpawnPoint7);
  EXPECT_EQ(SpawnTypes::SpawnPointIndex(SpawnTypes::EditorSpawnPointType::SpawnPoint50), 49);
  EXPECT_EQ(SpawnTypes::SpawnPointIndex(SpawnTypes::EditorSpawnPointType::Position), -1);
  EXPECT_EQ(runtime::EnumName(SpawnTypes::PatternType::Pattern50), "Pattern50");
}

}  // namespace
}  // namespace game::testing
