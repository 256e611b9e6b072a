// The designer's pool catalogue: which templates are pooled, how many are made at start and whether they grow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/field_codec.h"

namespace game {

struct PoolCollection {
  // The pool of a world object.
  enum class ObjectType : int32_t {
    Unassigned = 0,
    BombItem = 1,
    Bush = 2,
    Coin = 3,
    Crocodile = 4,
    Egg = 5,
    GolfBag = 6,
    GolfBagItem = 7,
    GolfBall = 8,
    GolfClubItem = 9,
    Goose = 10,
    PlayerAttack = 11,
  };
  static constexpr int32_t kObjectTypeCount = 12;

  // The pool of a particle effect.
  enum class EffectType : int32_t {
    Unassigned = 0,
    BushDestroy = 1,
    CoinPickup = 2,
    EggExplosion = 3,
    EnemyHit = 4,
    EnemyHitLarge = 5,
    GolfBallDestroy = 6,
    PlayerDeath = 7,
    PlayerHit = 8,
  };
  static constexpr int32_t kEffectTypeCount = 9;

  // The pool of a support object.
  enum class DefaultType : int32_t { AudioSource = 0, PatternSpawnTimer = 1 };
  static constexpr int32_t kDefaultTypeCount = 2;

  enum class PooledObjectFlags : int32_t { None = 0, ExcludeFromReturnAllObjects = 1, CanGrow = 2 };

  struct PooledObjectData {
    std::string ObjectPrefab;  // template name in the scene
    std::string Name;
    ObjectType Type = ObjectType::Unassigned;
    std::string HasPooledObjectScript = "Unchecked";
    PooledObjectFlags ConfigurationFlags = PooledObjectFlags::None;
    int32_t Amount = 1;

    static void Describe(runtime::RecordBuilder<PooledObjectData>& record);
  };

  struct PooledDefaultData {
    std::string ObjectPrefab;
    std::string Name;
    DefaultType Type = DefaultType::AudioSource;
    int32_t Amount = 1;
    bool CanGrow = true;

    static void Describe(runtime::RecordBuilder<PooledDefaultData>& record);
  };

  struct PooledEffectData {
    std::string EffectPrefab;
    std::string Name;
    EffectType Type = EffectType::Unassigned;
    int32_t Amount = 1;
    bool CanGrow = true;  // effect pools grow when every effect is busy, whatever this says

    static void Describe(runtime::RecordBuilder<PooledEffectData>& record);
  };

  // Lists rather than maps: the designer's order is the order containers and objects are made in.
  std::vector<PooledDefaultData> PooledDefaultDictionary;
  std::vector<PooledObjectData> PooledObjectDictionary;
  std::vector<PooledEffectData> PooledEffectDictionary;
  // Seeds of the pattern spawner's entity enumerations, kept for a design-time generator.
  std::string targetEnumStringEditor = "public enum EditorEntityType { Any, }";
  std::string targetEnumString = "public enum EntityType { }";

  static void Describe(runtime::RecordBuilder<PoolCollection>& record);
};

}  // namespace game

FAIRWAY_FLAGS(game::PoolCollection::PooledObjectFlags);

FAIRWAY_ENUM_NAMES(game::PoolCollection::ObjectType, {game::PoolCollection::ObjectType::Unassigned, "Unassigned"},
                   {game::PoolCollection::ObjectType::BombItem, "BombItem"},
                   {game::PoolCollection::ObjectType::Bush, "Bush"}, {game::PoolCollection::ObjectType::Coin, "Coin"},
                   {game::PoolCollection::ObjectType::Crocodile, "Crocodile"},
                   {game::PoolCollection::ObjectType::Egg, "Egg"},
                   {game::PoolCollection::ObjectType::GolfBag, "GolfBag"},
                   {game::PoolCollection::ObjectType::GolfBagItem, "GolfBagItem"},
                   {game::PoolCollection::ObjectType::GolfBall, "GolfBall"},
                   {game::PoolCollection::ObjectType::GolfClubItem, "GolfClubItem"},
                   {game::PoolCollection::ObjectType::Goose, "Goose"},
                   {game::PoolCollection::ObjectType::PlayerAttack, "PlayerAttack"});
FAIRWAY_ENUM_NAMES(game::PoolCollection::EffectType, {game::PoolCollection::EffectType::Unassigned, "Unassigned"},
                   {game::PoolCollection::EffectType::BushDestroy, "BushDestroy"},
                   {game::PoolCollection::EffectType::CoinPickup, "CoinPickup"},
                   {game::PoolCollection::EffectType::EggExplosion, "EggExplosion"},
                   {game::PoolCollection::EffectType::EnemyHit, "EnemyHit"},
                   {game::PoolCollection::EffectType::EnemyHitLarge, "EnemyHitLarge"},
                   {game::PoolCollection::EffectType::GolfBallDestroy, "GolfBallDestroy"},
                   {game::PoolCollection::EffectType::PlayerDeath, "PlayerDeath"},
                   {game::PoolCollection::EffectType::PlayerHit, "PlayerHit"});
FAIRWAY_ENUM_NAMES(game::PoolCollection::DefaultType, {game::PoolCollection::DefaultType::AudioSource, "AudioSource"},
                   {game::PoolCollection::DefaultType::PatternSpawnTimer, "PatternSpawnTimer"});
FAIRWAY_ENUM_NAMES(game::PoolCollection::PooledObjectFlags, {game::PoolCollection::PooledObjectFlags::None, "None"},
                   {game::PoolCollection::PooledObjectFlags::ExcludeFromReturnAllObjects,
                    "ExcludeFromReturnAllObjects"},
                   {game::PoolCollection::PooledObjectFlags::CanGrow, "CanGrow"});
