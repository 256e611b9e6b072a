// The designer's table of what each spawner entity type is: above all, the pool that supplies it.
#pragma once

#include <cstdint>
#include <map>

#include "game/pool/pool_collection.h"
#include "game/spawner/spawn_types.h"
#include "runtime/core/field_codec.h"

namespace game {

struct EntityData {
  PoolCollection::ObjectType ObjectType = PoolCollection::ObjectType::Unassigned;
  // Kept for designers; the spawner reads only the pool.
  int32_t Health = 0;
  int32_t Damage = 0;
  float MovementSpeed = 0;

  static void Describe(runtime::RecordBuilder<EntityData>& record);
};

struct EntityAsset {
  std::map<SpawnTypes::EditorEntityType, EntityData> EntityDataDictionary;

  static void Describe(runtime::RecordBuilder<EntityAsset>& record);
};

}  // namespace game
