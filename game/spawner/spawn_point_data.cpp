// A spawn point's fields as the scene names them.
#include "game/spawner/spawn_point_data.h"

namespace game {

void SpawnPointData::Describe(runtime::RecordBuilder<SpawnPointData>& record) {
  record.Field("_spawnPointType", &SpawnPointData::_spawnPointType)
      .Field("_spawnPointTransform", &SpawnPointData::_spawnPointTransform)
      .Field("SpawnpointRadiusRange", &SpawnPointData::SpawnpointRadiusRange);
}

}  // namespace game
