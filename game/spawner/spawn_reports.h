// The spawner's problems in the data, each logged the first time it shows and then skipped quietly, so a broken
// pattern costs one log line and never one per frame.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "game/diagnostics/debug.h"

namespace game {

class SpawnReports {
 public:
  enum class Problem : int32_t {
    NoScoreRows,
    NoLevelRows,
    NoCandidates,
    NoCandidateWeight,
    HistoryFilter,
    PatternsOverlap,
    MissingPattern,
    NoEntityEntry,
    NoEntityDraw,
    NoExcludingSpawnPointList,
    NoExcludingEntityList,
    NoExcludingDestinationList,
    NoSpawnPointDraw,
    EmptyAreaList,
    AreaOverlap,
    SameArea,
    AreaExclusion,
    NoIndicator,
    NoTimer,
    NoTarget,
    UnknownLayer,
    Count
  };

  // True the first time a problem is seen for this detail (a pattern, an entity type, an area kind); the detail
  // keeps one pattern's mistake from hiding another's.
  bool First(Problem problem, int32_t detail = 0) {
    auto& seen = seen_[static_cast<size_t>(problem)];
    const size_t bit = detail >= 0 && detail < 63 ? static_cast<size_t>(detail) : 63;
    if (seen.test(bit)) return false;
    seen.set(bit);
    return true;
  }
  void Error(Problem problem, int32_t detail, std::string_view message) {
    if (First(problem, detail)) Debug::LogError(message);
  }
  void Forget() { seen_ = {}; }

 private:
  std::array<std::bitset<64>, static_cast<size_t>(Problem::Count)> seen_{};
};

}  // namespace game
