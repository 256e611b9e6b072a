// Further records of the pool's vocabulary, kept so designer data that names them loads: a plain pool, a plain
// effect pool, and the settings of a world label's rise. No pool operation reads them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace game {

// Declares three plain records whose static Describe binds each stored name to a member through
// the record builder, so loading needs no knowledge of their layout. They hold plain values,
// strings and lists of strings, with no handle to a live object, and no record refers to another.
// The member initialisers give the state of a record before loading fills it.
struct PoolData {
  std::string GameObjectPrefab;
  int32_t Amount = 1;
  bool CanGrow = true;
  std::string ContainerTransform;
  std::vector<std::string> PooledGameObjectList;

  // The quoted names are the keys under which the data is bound, so renaming a member is harmless
  // as long as its string stays, while changing a string cuts the link to existing data.
  static void Describe(runtime::RecordBuilder<PoolData>& record) {
    record.Field("GameObjectPrefab", &PoolData::GameObjectPrefab)
        .Field("Amount", &PoolData::Amount)
        .Field("CanGrow", &PoolData::CanGrow)
        .Field("ContainerTransform", &PoolData::ContainerTransform)
        .Field("PooledGameObjectList", &PoolData::PooledGameObjectList);
  }
};

// Unlike PoolData, a fresh record starts with an Amount of 0 rather than 1, and it keeps two
// separate string lists, one for systems and one for transforms.
struct PoolParticleData {
  std::string GameObjectPrefab;
  int32_t Amount = 0;
  bool CanGrow = true;
  std::string ContainerTransform;
  std::vector<std::string> ParticleSystemList;
  std::vector<std::string> ParticleTransformList;

  static void Describe(runtime::RecordBuilder<PoolParticleData>& record) {
    record.Field("GameObjectPrefab", &PoolParticleData::GameObjectPrefab)
        .Field("Amount", &PoolParticleData::Amount)
        .Field("CanGrow", &PoolParticleData::CanGrow)
        .Field("ContainerTransform", &PoolParticleData::ContainerTransform)
        .Field("ParticleSystemList", &PoolParticleData::ParticleSystemList)
        .Field("ParticleTransformList", &PoolParticleData::ParticleTransformList);
  }
};

// How a pooled image-and-text label in the world rises: where to, over how long, with what random spread.
struct PoolWorldUIImageAndTextPositionAnimatorData {
  // The values are written out, so reordering the names leaves the numbers as they are.
  FAIRWAY_ENUM(BufferType, BetweenBothValues = 0, EitherValue = 1);

  float TotalDuration = 0;
  runtime::Vec3 TargetPosition;
  bool _randomBufferEnabled = false;
  BufferType RandomBufferType = BufferType::BetweenBothValues;
  runtime::Vec2 RandomXBufferPosition;
  runtime::Vec2 RandomYBufferPosition;
  runtime::Vec2 RandomZBufferPosition;
  runtime::Tween::Ease TargetPositionEase = runtime::Tween::Ease::Linear;
  runtime::Vec2 TargetPositionDuration;

  static void Describe(runtime::RecordBuilder<PoolWorldUIImageAndTextPositionAnimatorData>& record) {
    using D = PoolWorldUIImageAndTextPositionAnimatorData;
    // The leading underscore of _randomBufferEnabled belongs to its key too; a new field needs a
    // line here or it is not bound.
    record.Field("TotalDuration", &D::TotalDuration)
        .Field("TargetPosition", &D::TargetPosition)
        .Field("_randomBufferEnabled", &D::_randomBufferEnabled)
        .Field("RandomBufferType", &D::RandomBufferType)
        .Field("RandomXBufferPosition", &D::RandomXBufferPosition)
        .Field("RandomYBufferPosition", &D::RandomYBufferPosition)
        .Field("RandomZBufferPosition", &D::RandomZBufferPosition)
        .Field("TargetPositionEase", &D::TargetPositionEase)
        .Field("TargetPositionDuration", &D::TargetPositionDuration);
  }
};

}  // namespace game
