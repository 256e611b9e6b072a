// The camera: looks down +z from its position; with perspective, objects at z = 0 shrink as it backs away.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& type);

  // The first enabled camera tagged "MainCamera", else the first enabled one; null when none.
  static Camera* Main();

  float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  Color BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  float NearClip() const { return nearClip_; }
  // Distance at which world sprites are rasterised: the scene's closest zoom, so zooming only ever shrinks them.
  float RasterDistance() const;
  void SetRasterDistance(float distance) { rasterDistance_ = distance; }

  // Pixels per world unit at a depth (0 when behind the camera).
  float PixelsPerUnit(float worldZ) const;
  // Screen pixels, origin bottom-left and y up, as touches are.
  Vec2 WorldToScreenPoint(Vec3 world) const;
  // The world point under a screen pixel, on the plane at depth worldZ.
  Vec3 ScreenToWorldPoint(Vec2 screen, float worldZ = 0) const;
  // World rectangle seen on the plane at worldZ.
  Rect VisibleRect(float worldZ = 0) const;

  Vec2 ScreenSize() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  Color backgroundColor_{0.19f, 0.56f, 0.27f, 1};
  float nearClip_ = 0.3f;
  float rasterDistance_ = 0;
};

}  // namespace runtime
