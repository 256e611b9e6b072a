// Casting a component to a class or interface it may have, for the loops that ask every frame (GetComponent, the
// canvas walks, contact delivery). dynamic_cast compares type names on every miss; here the answer for a component's
// registered type is worked out once per wanted class and kept in a table indexed by the type's number. Components
// of unregistered classes (a test's own) take dynamic_cast every time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "runtime/core/component.h"
#include "runtime/core/type_registry.h"

namespace runtime {
namespace component_cast_detail {

// Types numbered past this take dynamic_cast; the game registers a few hundred.
inline constexpr int32_t kTableSize = 1024;
// What a component of one registered type needs to become a T, as a byte offset from its Component part to its
// T part (fixed for a given most-derived class) plus kBias; 0 is not yet known and kNotOne is no T at all.
inline constexpr int32_t kUnknown = 0;
inline constexpr int32_t kNotOne = 1;
inline constexpr int32_t kBias = 1 << 20;

// Static and zero-filled: nothing is allocated, not even the first time a class is asked for. Answers are
// written with relaxed atomics, so engines on other threads may ask too (they would only work out the same value).
template <class T>
std::atomic<int32_t>* TableFor() {
  static std::atomic<int32_t> table[kTableSize];
  return table;
}

template <class Wanted>
int32_t Work(Component* component) {
  Wanted* cast = dynamic_cast<Wanted*>(component);
  if (cast == nullptr) return kNotOne;
  const std::ptrdiff_t offset = reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
  // An offset that does not fit is still answered right, only never remembered.
  return offset > -kBias && offset < kBias ? static_cast<int32_t>(offset) + kBias : kUnknown;
}

}  // namespace component_cast_detail

template <class T>
T* ComponentCast(Component* component) {
  using namespace component_cast_detail;
  using Wanted = std::remove_const_t<T>;
  if (component == nullptr) return nullptr;
  const TypeInfo* type = component->Type();
  if (type == nullptr || type->index < 0 || type->index >= kTableSize) return dynamic_cast<T*>(component);
  std::atomic<int32_t>& slot = TableFor<Wanted>()[type->index];
  int32_t answer = slot.load(std::memory_order_relaxed);
  if (answer == kUnknown) {
    answer = Work<Wanted>(component);
    if (answer == kUnknown) return dynamic_cast<T*>(component);
    slot.store(answer, std::memory_order_relaxed);
  }
  if (answer == kNotOne) return nullptr;
  return reinterpret_cast<Wanted*>(reinterpret_cast<char*>(component) + (answer - kBias));
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace runtime
