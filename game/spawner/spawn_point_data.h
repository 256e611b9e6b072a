// One fixed spawn point of the spawn controller: its type, its scene object and how far around it entities scatter.
#pragma once

#include "game/spawner/spawn_types.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"

namespace game {

class SpawnPointData {
 public:
  using SpawnPointTypes = SpawnTypes::SpawnPointType;

  SpawnPointData() = default;
  SpawnPointData(SpawnPointTypes type, runtime::ObjectHandle transform)
      : _spawnPointType(type), _spawnPointTransform(transform) {}

  SpawnPointTypes SpawnPointType() const { return _spawnPointType; }
  runtime::ObjectHandle SpawnPointTransform() const { return _spawnPointTransform; }

  // Minimum and maximum distance from the point.
  runtime::Vec2 SpawnpointRadiusRange{0, 1};

  static void Describe(runtime::RecordBuilder<SpawnPointData>& record);

 private:
  SpawnPointTypes _spawnPointType = SpawnPointTypes::SpawnPoint1;
  runtime::ObjectHandle _spawnPointTransform;
};

}  // namespace game
