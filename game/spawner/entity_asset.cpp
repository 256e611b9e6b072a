// The entity table's fields as the data asset names them.
#include "game/spawner/entity_asset.h"

namespace game {

void EntityData::Describe(runtime::RecordBuilder<EntityData>& record) {
  record.Field("ObjectType", &EntityData::ObjectType)
      .Field("Health", &EntityData::Health)
      .Field("Damage", &EntityData::Damage)
      .Field("MovementSpeed", &EntityData::MovementSpeed);
}

void EntityAsset::Describe(runtime::RecordBuilder<EntityAsset>& record) {
  record.Field("EntityDataDictionary", &EntityAsset::EntityDataDictionary);
}

}  // namespace game
