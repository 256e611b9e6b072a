// One number for the whole state of a scene: every object's dumped fields, hashed in hierarchy order, so two
// runs (or a run and its replay) can be compared at their end.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

class Engine;

struct StateHash {
  uint64_t value = 0;
  int64_t objects = 0;

  // 16 hexadecimal digits.
  std::string Hex() const;
  bool operator==(const StateHash&) const = default;

  // Each live object's GameObject and Transform lines and every registered component's line, roots in scene
  // order and children in sibling order, inactive objects included.
  static StateHash Of(const Engine& engine);
};

}  // namespace runtime
