// The outfit identifiers, which double as shop catalogue positions.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace game {

// Shared by the shop's catalogue and the game controller's rewarded-video payout, so it stands on its own.
enum class ItemType : int32_t {
  Unassigned = 0,
  Artist = 1,
  Birthday = 2,
  Casual = 3,
  Default = 4,
  Picnic = 5,
  Samurai = 6,
  Santa = 7,
  Tuque = 8,
};

}  // namespace game

namespace runtime {
template <class E>
struct EnumNames;
}

template <>
struct runtime::EnumNames<game::ItemType> {
  using E = game::ItemType;
  static constexpr std::pair<E, std::string_view> values[] = {
      {E::Unassigned, "Unassigned"}, {E::Artist, "Artist"},   {E::Birthday, "Birthday"},
      {E::Casual, "Casual"},         {E::Default, "Default"}, {E::Picnic, "Picnic"},
      {E::Samurai, "Samurai"},       {E::Santa, "Santa"},     {E::Tuque, "Tuque"},
  };
};
