// The spawn areas: a disc, a box and the frame between two boxes, each optionally kept clear of colliders.
#pragma once

#include <string>
#include <vector>

#include "runtime/core/field_codec.h"
#include "runtime/core/math_types.h"

namespace game {

// With AllowOverlap off a place is taken only when no collider on the avoided layers (names) lies within
// AvoidingRadius of it.
struct SpawnPointAreaCircleData {
  runtime::Vec2 Origin;
  float Radius = 1;
  bool AllowOverlap = true;
  std::vector<std::string> AvoidingLayer;
  float AvoidingRadius = 0;

  static void Describe(runtime::RecordBuilder<SpawnPointAreaCircleData>& record);
};

struct SpawnPointAreaRectangleData {
  runtime::Vec2 Origin;
  float Width = 1;
  float Height = 1;
  bool AllowOverlap = true;
  std::vector<std::string> AvoidingLayer;
  float AvoidingRadius = 0;

  static void Describe(runtime::RecordBuilder<SpawnPointAreaRectangleData>& record);
};

// The band between the outer and the inner box, both centred on Origin.
struct SpawnPointAreaBoundsData {
  runtime::Vec2 Origin;
  float OuterBoundsWidth = 2;
  float OuterBoundsHeight = 2;
  float InnerBoundsWidth = 1;
  float InnerBoundsHeight = 1;
  bool AllowOverlap = true;
  std::vector<std::string> AvoidingLayer;
  float AvoidingRadius = 0;

  static void Describe(runtime::RecordBuilder<SpawnPointAreaBoundsData>& record);
};

}  // namespace game
