// Declares an enumeration and the names of its values in one list, for scene files, scripts and `dump`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace runtime {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

namespace detail {

// `(EnumeratorValue<E>)E::Big = 4` reads back E::Big; the `= 4` was already spent on the enumeration itself.
template <class E>
struct EnumeratorValue {
  E value;
  constexpr explicit EnumeratorValue(E each) : value(each) {}
  template <class Any>
  constexpr EnumeratorValue& operator=(const Any&) {
    return *this;
  }
};

// "Big = 4" -> "Big"
constexpr std::string_view EnumeratorName(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && text[end] != ' ' && text[end] != '=' && text[end] != '\t') ++end;
  return text.substr(0, end);
}

}  // namespace detail

// True for enumerations declared through FAIRWAY_ENUM or FAIRWAY_NAMESPACE_ENUM; the table is found by ADL.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  FairwayEnumEntries(e);
};

template <NamedEnum E>
inline constexpr auto kEnumEntries = FairwayEnumEntries(E{});

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumEntries() {
  return kEnumEntries<E>;
}

template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const auto& entry : kEnumEntries<E>) {
    if (entry.value == value) return entry.name;
  }
  return std::string_view();
}

template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : kEnumEntries<E>) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

template <NamedEnum E>
constexpr bool IsEnumValue(E value) {
  for (const auto& entry : kEnumEntries<E>) {
    if (entry.value == value) return true;
  }
  return false;
}

// Every bit some value of the enumeration sets; a set of flags may hold no other.
template <NamedEnum E>
constexpr std::underlying_type_t<E> EnumBits() {
  std::underlying_type_t<E> bits = 0;
  for (const auto& entry : kEnumEntries<E>) bits |= static_cast<std::underlying_type_t<E>>(entry.value);
  return bits;
}

}  // namespace runtime

// Calls FAIRWAY_ENUM_EACH(Name, item) for every further argument (up to 256 of them).
#define FAIRWAY_ENUM_PARENS ()
#define FAIRWAY_ENUM_EXPAND(...) \
  FAIRWAY_ENUM_EXPAND3(FAIRWAY_ENUM_EXPAND3(FAIRWAY_ENUM_EXPAND3(FAIRWAY_ENUM_EXPAND3(__VA_ARGS__))))
#define FAIRWAY_ENUM_EXPAND3(...) \
  FAIRWAY_ENUM_EXPAND2(FAIRWAY_ENUM_EXPAND2(FAIRWAY_ENUM_EXPAND2(FAIRWAY_ENUM_EXPAND2(__VA_ARGS__))))
#define FAIRWAY_ENUM_EXPAND2(...) \
  FAIRWAY_ENUM_EXPAND1(FAIRWAY_ENUM_EXPAND1(FAIRWAY_ENUM_EXPAND1(FAIRWAY_ENUM_EXPAND1(__VA_ARGS__))))
#define FAIRWAY_ENUM_EXPAND1(...) __VA_ARGS__
#define FAIRWAY_ENUM_FOR_EACH(Name, ...) __VA_OPT__(FAIRWAY_ENUM_EXPAND(FAIRWAY_ENUM_FOR_EACH_STEP(Name, __VA_ARGS__)))
#define FAIRWAY_ENUM_FOR_EACH_STEP(Name, item, ...) \
  FAIRWAY_ENUM_EACH(Name, item) __VA_OPT__(FAIRWAY_ENUM_FOR_EACH_AGAIN FAIRWAY_ENUM_PARENS(Name, __VA_ARGS__))
#define FAIRWAY_ENUM_FOR_EACH_AGAIN() FAIRWAY_ENUM_FOR_EACH_STEP
#define FAIRWAY_ENUM_EACH(Name, item)                                                      \
  ::runtime::EnumEntry<Name>{((::runtime::detail::EnumeratorValue<Name>)Name::item).value, \
                             ::runtime::detail::EnumeratorName(#item)},

#define FAIRWAY_ENUM_DECLARE(prefix, Name, ...) \
  enum class Name : int32_t { __VA_ARGS__ };    \
  prefix constexpr auto FairwayEnumEntries(Name) { return std::array{FAIRWAY_ENUM_FOR_EACH(Name, __VA_ARGS__)}; }

// An enumeration nested in a class, with its names; inside the class body:
//   FAIRWAY_ENUM(BuildType, DebugBuild = 0, QABuild = 1, PublishBuild = 2);
// Values may be given or counted on; no trailing comma after the last one.
#define FAIRWAY_ENUM(Name, ...) FAIRWAY_ENUM_DECLARE(friend, Name, __VA_ARGS__) static_assert(true)

// The same for an enumeration that stands on its own in a namespace.
#define FAIRWAY_NAMESPACE_ENUM(Name, ...) FAIRWAY_ENUM_DECLARE(, Name, __VA_ARGS__) static_assert(true)
