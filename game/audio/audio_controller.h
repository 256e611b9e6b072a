// The game's sound front; for now it knows the sound-effect names and takes requests.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "runtime/core/component.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"

namespace game {

class AudioController : public runtime::Component, public runtime::Singleton<AudioController> {
 public:
  enum class SoundEffectType : int32_t {
    ButtonClick = 0,
    MissionComplete = 1,
    MissionClaim = 2,
    CoinCollected = 3,
    PlayerAttack = 4,
    PlayerHit = 5,
    PlayerDeath = 6,
    GolfClub = 7,
    GolfBag = 8,
    Bomb = 9,
    BombExplosion = 10,
    GolfBallHit = 11,
    EggExplosion = 12,
    ItemPickup = 13,
    Flag = 14,
    Bush = 15,
  };

  static void Describe(runtime::TypeBuilder<AudioController>& type);

  // Pooled sound players come with the audio work; until then a request plays nothing.
  void PlaySoundEffect(SoundEffectType type);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game

namespace runtime {
template <class E>
struct EnumNames;
}

template <>
struct runtime::EnumNames<game::AudioController::SoundEffectType> {
  using E = game::AudioController::SoundEffectType;
  static constexpr std::pair<E, std::string_view> values[] = {
      {E::ButtonClick, "ButtonClick"},     {E::MissionComplete, "MissionComplete"},
      {E::MissionClaim, "MissionClaim"},   {E::CoinCollected, "CoinCollected"},
      {E::PlayerAttack, "PlayerAttack"},   {E::PlayerHit, "PlayerHit"},
      {E::PlayerDeath, "PlayerDeath"},     {E::GolfClub, "GolfClub"},
      {E::GolfBag, "GolfBag"},             {E::Bomb, "Bomb"},
      {E::BombExplosion, "BombExplosion"}, {E::GolfBallHit, "GolfBallHit"},
      {E::EggExplosion, "EggExplosion"},   {E::ItemPickup, "ItemPickup"},
      {E::Flag, "Flag"},                   {E::Bush, "Bush"},
  };
};
