// Casting a component to a class or interface it may have, for the loops that ask every frame (GetComponent, the
// canvas walks, contact delivery). dynamic_cast compares type names on every miss; here the answer for a component's
// registered type is worked out once per wanted class and kept in a table indexed by the type's number. Components
// of unregistered classes (a test's own) take dynamic_cast every time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/type_registry.h"

namespace runtime {
namespace component_cast_detail {

// What a component of one registered type needs to become a T: nothing yet known, not a T at all, or the byte
// offset from its Component part to its T part (fixed for a given most-derived class).
inline constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
inline constexpr std::ptrdiff_t kNotOne = PTRDIFF_MIN + 1;

template <class T>
std::vector<std::ptrdiff_t>& OffsetsFor() {
  // One table per thread: engines live on one thread each, and no lock is paid in the loops.
  static thread_local std::vector<std::ptrdiff_t> offsets;
  return offsets;
}

}  // namespace component_cast_detail

template <class T>
T* ComponentCast(Component* component) {
  using namespace component_cast_detail;
  using Wanted = std::remove_const_t<T>;
  if (component == nullptr) return nullptr;
  const TypeInfo* type = component->Type();
  if (type == nullptr || type->index < 0) return dynamic_cast<T*>(component);
  std::vector<std::ptrdiff_t>& offsets = OffsetsFor<Wanted>();
  const auto at = static_cast<size_t>(type->index);
  if (at >= offsets.size()) offsets.resize(at + 1 + at / 2, kUnknown);
  std::ptrdiff_t& offset = offsets[at];
  if (offset == kUnknown) {
    Wanted* cast = dynamic_cast<Wanted*>(component);
    offset = cast == nullptr ? kNotOne : reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component);
  }
  if (offset == kNotOne) return nullptr;
  return reinterpret_cast<Wanted*>(reinterpret_cast<char*>(component) + offset);
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<const T>(const_cast<Component*>(component));
}

}  // namespace runtime
