// One family of pools (default, object or effect): its run-time pools in catalogue order and the map from an
// enumeration value to its pool, shared by the three families the pool controller keeps.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/diagnostics/debug.h"
#include "runtime/core/field_codec.h"

namespace game {

// E is the family's enumeration with `Count` values from 0; P is the run-time state of one pool.
template <class E, class P, int32_t Count>
class PoolFamily {
 public:
  explicit PoolFamily(const char* family) : family_(family) { index_.fill(-1); }

  // The catalogue's size: pools are never moved once listed, so pointers to them stay good.
  void Reserve(size_t pools) { pools_.reserve(pools); }

  // A value of the enumeration that has no pool yet.
  bool CanList(E type) const { return InRange(type) && index_[Slot(type)] < 0; }
  P& List(E type) {
    index_[Slot(type)] = static_cast<int32_t>(pools_.size());
    return pools_.emplace_back();
  }

  // Null for a type the catalogue lacks; the first such lookup of each type is logged, later ones stay quiet so
  // a spawner cannot flood the log.
  P* Find(E type) { return HasOrReport(type) ? &pools_[static_cast<size_t>(index_[Slot(type)])] : nullptr; }
  const P* Find(E type) const { return HasOrReport(type) ? &pools_[static_cast<size_t>(index_[Slot(type)])] : nullptr; }

  std::vector<P>& Pools() { return pools_; }

  static std::string TypeName(E type) {
    const std::string_view name = runtime::EnumName(type);
    return name.empty() ? fmt::format("{}", static_cast<int32_t>(type)) : std::string(name);
  }

 private:
  static bool InRange(E type) { return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) < Count; }
  static size_t Slot(E type) { return static_cast<size_t>(type); }

  bool HasOrReport(E type) const {
    if (InRange(type) && index_[Slot(type)] >= 0) return true;
    // Values outside the enumeration share the last flag.
    bool& once = reported_[static_cast<size_t>(std::clamp<int32_t>(static_cast<int32_t>(type), 0, Count))];
    if (!once) {
      once = true;
      Debug::LogError(fmt::format("PoolController: the catalogue has no {} pool {}", family_, TypeName(type)));
    }
    return false;
  }

  const char* family_;
  std::vector<P> pools_;
  std::array<int32_t, Count> index_{};
  // Logging once is no change a caller can see, so even a const lookup may note it.
  mutable std::array<bool, Count + 1> reported_{};
};

}  // namespace game
