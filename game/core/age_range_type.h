// The age gate's answer, as the save record stores it and the privacy screen asks for it.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// Shared by the save record and the privacy screen, so it stands on its own.
enum class AgeRangeType : int32_t { None = 0, YoungerThanThirteen = 1, OlderThanThirteen = 2 };

}  // namespace game

namespace runtime {
template <class E>
struct EnumNames;
}

template <>
struct runtime::EnumNames<game::AgeRangeType> {
  using E = game::AgeRangeType;
  static constexpr std::pair<E, std::string_view> values[] = {
      {E::None, "None"}, {E::YoungerThanThirteen, "YoungerThanThirteen"}, {E::OlderThanThirteen, "OlderThanThirteen"}};
};
