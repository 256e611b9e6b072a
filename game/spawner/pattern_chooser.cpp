// Choosing the next pattern by difficulty row, compatibility, recent history and weight.
#include "game/spawner/pattern_chooser.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/diagnostics/debug.h"
#include "game/util/random_extension.h"

namespace game {
namespace {

using Problem = SpawnReports::Problem;

// Choose tests for an empty candidate list once, after both the row's PatternList and the
// compatibility filter, so this one text names both causes.
constexpr const char* kNoCandidates =
    "Pattern list is empty in Difficulty Controls on Spawn Controller or Patterns set by difficulty on "
    "SpawnController don't match with compatible patterns set on Pattern Asset... This will always trigger "
    "Pattern 1";

// Linear search, used for both the compatibility list and the recent history. An empty list
// contains nothing, so callers decide beforehand what an empty list means.
bool Contains(std::span<const SpawnTypes::PatternType> list, SpawnTypes::PatternType pattern) {
  return std::find(list.begin(), list.end(), pattern) != list.end();
}

}  // namespace

// Room for one entry per pattern type. Choose clears both vectors instead of replacing them, so
// this capacity is kept from choice to choice.
PatternChooser::PatternChooser() {
  candidates_.reserve(SpawnTypes::kPatternTypeCount);
  weights_.reserve(SpawnTypes::kPatternTypeCount);
}

// The upper bound is exclusive and the lower bound is not looked at, so the rows must be sorted by
// rising upper score. With upper scores 10 and 20, a score of 9 gives row 0, 10 gives row 1, and
// 25 falls through to the last row, 1.
int32_t PatternChooser::ScoreRow(std::span<const ScoreDifficultyData> rows, int32_t score) {
  if (rows.empty()) return -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].ScoreRange.y > score) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(rows.size()) - 1;
}

int32_t PatternChooser::LevelRow(std::span<const LevelDifficultyData> rows, int32_t score) {
  if (rows.empty()) return -1;
  const int32_t last = static_cast<int32_t>(rows.size()) - 1;
  // The score itself serves as the index, capped first by the last row's Level and then by the
  // table. With four rows and a last Level of 4, a score of 2 gives row 2, a score of 9 becomes 4
  // and then 3, and a negative score gives 0.
  return std::clamp(std::min(score, rows.back().Level), 0, last);
}

int32_t PatternChooser::TimeRow(std::span<const TimeDifficultyData> rows, float seconds) {
  if (rows.empty()) return -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (static_cast<float>(rows[i].TimeRange.y) > seconds) return static_cast<int32_t>(i);
  }
  return static_cast<int32_t>(rows.size()) - 1;
}

int32_t PatternChooser::Row(const Tables& tables, int32_t score, float seconds) {
  const bool byScore = tables.mode == DifficultyType::Score;
  const int32_t base = byScore ? ScoreRow(tables.scoreRows, score) : LevelRow(tables.levelRows, score);
  if (base < 0) return -1;
  const int32_t last = static_cast<int32_t>(byScore ? tables.scoreRows.size() : tables.levelRows.size()) - 1;
  // An empty time table yields -1, which always loses to a base of 0 or more. The time table may
  // be longer than the mode's table, hence the outer limit: with three score rows, base 0 and time
  // row 4, the result is 2.
  return std::min(std::max(base, TimeRow(tables.timeRows, seconds)), last);
}

DifficultyScaling PatternChooser::Scaling(const Tables& tables, int32_t score, float seconds) {
  const int32_t row = Row(tables, score, seconds);
  if (row < 0) return {};
  const auto index = static_cast<size_t>(row);
  return tables.mode == DifficultyType::Score ? tables.scoreRows[index].Scaling() : tables.levelRows[index].Scaling();
}

PatternChooser::PatternType PatternChooser::Choose(const Tables& tables, const PatternAsset& asset,
                                                   const Situation& situation, SpawnReports& reports) {
  candidates_.clear();
  if (tables.mode == DifficultyType::Score) {
    const int32_t row = Row(tables, situation.score, situation.seconds);
    if (row < 0) {
      reports.Error(Problem::NoScoreRows, 0,
                    "Score Difficulty Data List is empty... This will always trigger Pattern 1");
      return PatternType::Pattern1;
    }
    const auto& list = tables.scoreRows[static_cast<size_t>(row)].PatternList;
    candidates_.insert(candidates_.end(), list.begin(), list.end());
  } else {
    const int32_t row = Row(tables, situation.score, situation.seconds);
    if (row < 0) {
      reports.Error(Problem::NoLevelRows, 0,
                    "Level Difficulty Data List is empty... This will always trigger Pattern 1");
      return PatternType::Pattern1;
    }
    const auto& list = tables.levelRows[static_cast<size_t>(row)].PatternList;
    candidates_.insert(candidates_.end(), list.begin(), list.end());
  }

  const PatternData* current = situation.current;
  // An empty compatibility list means no restriction, even when the switch is on.
  if (current != nullptr && current->PatternCompatibilityEnabled && !current->PatternCompatibilityList.empty()) {
    const std::span<const PatternType> allowed = current->PatternCompatibilityList;
    std::erase_if(candidates_, [&](PatternType candidate) {
      if (Contains(allowed, candidate)) return false;
      Debug::Log(fmt::format("Removed: {}", runtime::EnumName(candidate)));
      return true;
    });
  }
  if (candidates_.empty()) {
    reports.Error(Problem::NoCandidates, 0, kNoCandidates);
    return PatternType::Pattern1;
  }

  // Limited to the history's size because taking more elements than a span holds is undefined
  // behaviour. With a setting of 2 and a history of 1, 4, 2, patterns 4 and 2 are ruled out.
  const size_t recent = std::min<size_t>(situation.notToOverlap, situation.history.size());
  if (recent > 0) {
    const std::span<const PatternType> last = situation.history.last(recent);
    std::erase_if(candidates_, [&](PatternType candidate) { return Contains(last, candidate); });
    // Checked apart from the earlier empty test so that the report blames the overlap setting:
    // three candidates and a setting of 3 can leave nothing.
    if (candidates_.empty()) {
      reports.Error(Problem::HistoryFilter, 0,
                    "'Number of Pattern Not To Overlap' cannot be more than total pattern number - 1");
      return PatternType::Pattern1;
    }
  }

  // A pattern the dictionary lacks cannot be carried out, so it weighs nothing.
  weights_.clear();
  float total = 0;
  for (PatternType candidate : candidates_) {
    const PatternData* data = asset.Find(candidate);
    if (data == nullptr && reports.First(Problem::MissingPattern, static_cast<int32_t>(candidate))) {
      Debug::LogError(
          fmt::format("SpawnController: {} is not in the Pattern Asset and is skipped", runtime::EnumName(candidate)));
    }
    const float weight = data != nullptr ? std::max(data->PatternProbabilityValue, 0.0f) : 0.0f;
    // Zero weights are stored too, because the index drawn from weights_ is used directly on
    // candidates_. A pattern listed twice is weighed twice.
    weights_.push_back(weight);
    total += weight;
  }
  // Leaves before the draw, which needs at least one positive weight to mean anything.
  if (total <= 0) {
    reports.Error(Problem::NoCandidateWeight, 0,
                  "SpawnController: no pattern of this difficulty has a weight above 0... This will always trigger "
                  "Pattern 1");
    return PatternType::Pattern1;
  }
  const int32_t drawn = RandomExtension::FitnessProportionateSelection(weights_);
  // The clamp keeps any returned index inside candidates_, which is known not to be empty here.
  return candidates_[static_cast<size_t>(std::clamp<int32_t>(drawn, 0, static_cast<int32_t>(candidates_.size()) - 1))];
}

float PatternChooser::GlobalPatternSpawnDelay(const Tables& tables, int32_t score, float seconds,
                                              SpawnReports& reports) {
  // Picks its row by the same rule as Choose, so the delay and the pattern list come from one row
  // for equal inputs. Its reports carry 1 where those of Choose carry 0.
  const int32_t row = Row(tables, score, seconds);
  if (tables.mode == DifficultyType::Score) {
    if (row < 0) {
      reports.Error(Problem::NoScoreRows, 1, "Score Difficulty Data List is empty");
      return 0;
    }
    return tables.scoreRows[static_cast<size_t>(row)].PatternSpawnDelayForThisDifficulty;
  }
  if (row < 0) {
    reports.Error(Problem::NoLevelRows, 1, "Level Difficulty Data List is empty");
    return 0;
  }
  return tables.levelRows[static_cast<size_t>(row)].GlobalPatternSpawnDelay;
}

}  // namespace game
