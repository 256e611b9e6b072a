// Bit operators for every `...Flags` enumeration, opted in by one declaration.
#pragma once

#include <type_traits>

namespace runtime {

template <class E>
struct EnableFlagOperators : std::false_type {};

template <class E>
concept FlagEnum = std::is_enum_v<E> && EnableFlagOperators<E>::value;

template <FlagEnum E>
constexpr E operator|(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}
template <FlagEnum E>
constexpr E operator&(E a, E b) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(static_cast<U>(a) & static_cast<U>(b));
}
template <FlagEnum E>
constexpr E operator~(E a) {
  using U = std::underlying_type_t<E>;
  return static_cast<E>(~static_cast<U>(a));
}
template <FlagEnum E>
constexpr E& operator|=(E& a, E b) {
  return a = a | b;
}
template <FlagEnum E>
constexpr E& operator&=(E& a, E b) {
  return a = a & b;
}
template <FlagEnum E>
constexpr bool HasFlag(E set, E flag) {
  using U = std::underlying_type_t<E>;
  return (static_cast<U>(set) & static_cast<U>(flag)) == static_cast<U>(flag) && static_cast<U>(flag) != 0;
}

}  // namespace runtime

// Opts a flags enumeration into the operators above; use at namespace scope.
#define FAIRWAY_FLAGS(E) \
  template <>            \
  struct runtime::EnableFlagOperators<E> : std::true_type {}
