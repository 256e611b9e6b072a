// The spawn areas' fields as the scene names them; sizes and radii cannot be negative.
#include "game/spawner/spawn_area_data.h"

namespace game {

// Each Min(0) follows the field it limits, so a field added between the two would take over the
// limit. Origin has none and may be negative.
void SpawnPointAreaCircleData::Describe(runtime::RecordBuilder<SpawnPointAreaCircleData>& record) {
  record.Field("Origin", &SpawnPointAreaCircleData::Origin)
      .Field("Radius", &SpawnPointAreaCircleData::Radius)
      .Min(0)
      .Field("AllowOverlap", &SpawnPointAreaCircleData::AllowOverlap)
      .Field("AvoidingLayer", &SpawnPointAreaCircleData::AvoidingLayer)
      .Field("AvoidingRadius", &SpawnPointAreaCircleData::AvoidingRadius)
      .Min(0);
}

// Width and Height are limited separately, since either alone could be entered below zero. The
// field names are text, so renaming a member does not rename it in the scene.
void SpawnPointAreaRectangleData::Describe(runtime::RecordBuilder<SpawnPointAreaRectangleData>& record) {
  record.Field("Origin", &SpawnPointAreaRectangleData::Origin)
      .Field("Width", &SpawnPointAreaRectangleData::Width)
      .Min(0)
      .Field("Height", &SpawnPointAreaRectangleData::Height)
      .Min(0)
      .Field("AllowOverlap", &SpawnPointAreaRectangleData::AllowOverlap)
      .Field("AvoidingLayer", &SpawnPointAreaRectangleData::AvoidingLayer)
      .Field("AvoidingRadius", &SpawnPointAreaRectangleData::AvoidingRadius)
      .Min(0);
}

// All four box sizes have a lower limit of 0, but nothing here compares the inner box with the
// outer one. Code that uses the band must not take it from this description that inner is smaller
// than outer.
void SpawnPointAreaBoundsData::Describe(runtime::RecordBuilder<SpawnPointAreaBoundsData>& record) {
  record.Field("Origin", &SpawnPointAreaBoundsData::Origin)
      .Field("OuterBoundsWidth", &SpawnPointAreaBoundsData::OuterBoundsWidth)
      .Min(0)
      .Field("OuterBoundsHeight", &SpawnPointAreaBoundsData::OuterBoundsHeight)
      .Min(0)
      .Field("InnerBoundsWidth", &SpawnPointAreaBoundsData::InnerBoundsWidth)
      .Min(0)
      .Field("InnerBoundsHeight", &SpawnPointAreaBoundsData::InnerBoundsHeight)
      .Min(0)
      .Field("AllowOverlap", &SpawnPointAreaBoundsData::AllowOverlap)
      .Field("AvoidingLayer", &SpawnPointAreaBoundsData::AvoidingLayer)
      .Field("AvoidingRadius", &SpawnPointAreaBoundsData::AvoidingRadius)
      .Min(0);
}

}  // namespace game
