// The designer's pool catalogue: which templates are pooled, how many are made at start and whether they grow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"

namespace game {

// The one catalogue of the game, found among the packaged resources (resources/PoolCollection/); a scene may name
// another one for itself.
struct PoolCollection {
  static constexpr const char* kResourceFolder = "PoolCollection";
  static constexpr const char* kTypeName = "PoolCollection";

  // The pool of a world object.
  FAIRWAY_ENUM(ObjectType, Unassigned = 0, BombItem = 1, Bush = 2, Coin = 3, Crocodile = 4, Egg = 5, GolfBag = 6,
               GolfBagItem = 7, GolfBall = 8, GolfClubItem = 9, Goose = 10, PlayerAttack = 11, WarningIndicator = 12,
               CoinIcon = 13);
  static constexpr int32_t kObjectTypeCount = 14;

  // The pool of a particle effect.
  FAIRWAY_ENUM(EffectType, Unassigned = 0, BushDestroy = 1, CoinPickup = 2, EggExplosion = 3, EnemyHit = 4,
               EnemyHitLarge = 5, GolfBallDestroy = 6, PlayerDeath = 7, PlayerHit = 8);
  static constexpr int32_t kEffectTypeCount = 9;

  // The pool of a support object.
  FAIRWAY_ENUM(DefaultType, AudioSource = 0, PatternSpawnTimer = 1);
  static constexpr int32_t kDefaultTypeCount = 2;

  FAIRWAY_ENUM(PooledObjectFlags, None = 0, ExcludeFromReturnAllObjects = 1, CanGrow = 2);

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
