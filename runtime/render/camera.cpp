// Perspective and orthographic projection of the world onto the screen.
#include "runtime/render/camera.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/render/render_system.h"

namespace runtime {

// Projects between world units and screen pixels for a camera placed by its object's transform.
// PixelsPerUnit does the core work: it gives the scale at one depth, and the point and rectangle
// conversions build on it. A scale of 0 means the depth is nearer than the near plane, which they
// must handle before dividing. While enabled, the camera is listed with the current RenderSystem,
// which also supplies the screen size and the main camera.
void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView_)
      .Field("orthographic", &Camera::orthographic_)
      .Field("orthographicSize", &Camera::orthographicSize_)
      .Min(0)
      .Field("backgroundColor", &Camera::backgroundColor_)
      .Field("nearClip", &Camera::nearClip_)
      .Field("rasterDistance", &Camera::rasterDistance_)
      .Property("FieldOfView", &Camera::FieldOfView)
      .Property("Orthographic", &Camera::Orthographic)
      .Operation("SetFieldOfView", &Camera::SetFieldOfView)
      .Operation("SetOrthographicSize", &Camera::SetOrthographicSize);
}
FAIRWAY_REGISTER_COMPONENT(Camera);

Camera* Camera::Main() {
  RenderSystem* system = RenderSystem::Current();
  return system != nullptr ? system->MainCamera() : nullptr;
}

void Camera::OnEnable() {
  if (RenderSystem* system = RenderSystem::Current()) system->AddCamera(this);
}

// Must mirror OnEnable: the system was handed a plain pointer to this camera.
void Camera::OnDisable() {
  if (RenderSystem* system = RenderSystem::Current()) system->RemoveCamera(this);
}

Vec2 Camera::ScreenSize() const {
  RenderSystem* system = RenderSystem::Current();
  // A fixed portrait size keeps the projection free of zero sizes when no render system is
  // running.
  if (system == nullptr) return {540, 960};
  return {static_cast<float>(system->ScreenWidth()), static_cast<float>(system->ScreenHeight())};
}

float Camera::RasterDistance() const {
  if (rasterDistance_ > 0) return rasterDistance_;
  // Distance from the eye to the plane z = 0: an eye at z -10 gives 10. An eye at or past that
  // plane gets nearClip_.
  const float distance = -Object().GetTransform().Position().z;
  return std::max(distance, nearClip_);
}

float Camera::PixelsPerUnit(float worldZ) const {
  const Vec2 screen = ScreenSize();
  // Depth plays no part here: a size of 5 on a 960-high screen gives 960 / 10 = 96. The lower
  // bound avoids dividing by 0.
  if (orthographic_) return screen.y / (2.0f * std::max(orthographicSize_, 1e-4f));
  const float distance = worldZ - Object().GetTransform().Position().z;
  if (distance < nearClip_) return 0;
  // The clamp keeps the half angle below 90 degrees, where the tangent has no finite value. At 90
  // degrees of view and distance 10 the half height is 10, so 960 pixels give 48 per unit.
  const float halfHeight = distance * std::tan(std::clamp(fieldOfView_, 1.0f, 179.0f) * 0.5f * kDegToRad);
  return screen.y / (2.0f * halfHeight);
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  const Transform& transform = Object().GetTransform();
  const Vec3 eye = transform.Position();
  const float ppu = PixelsPerUnit(world.z);
  // The world turns against the camera: with the camera at 90 degrees, an offset of (0, 1) becomes
  // (1, 0).
  const float radians = -transform.Rotation() * kDegToRad;
  const Vec2 offset{world.x - eye.x, world.y - eye.y};
  const Vec2 turned{offset.x * std::cos(radians) - offset.y * std::sin(radians),
                    offset.x * std::sin(radians) + offset.y * std::cos(radians)};
  const Vec2 screen = ScreenSize();
  // World y and screen y grow the same way, with no flip. At 48 pixels per unit on a 540-wide
  // screen, one unit to the right lands at 270 + 48 = 318. A scale of 0 puts the point at the
  // centre.
  return {screen.x * 0.5f + turned.x * ppu, screen.y * 0.5f + turned.y * ppu};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 point, float worldZ) const {
  const Transform& transform = Object().GetTransform();
  const Vec3 eye = transform.Position();
  const float ppu = PixelsPerUnit(worldZ);
  // There is no scale to divide by, so the answer is the point level with the eye at the asked
  // depth.
  if (ppu <= 0) return {eye.x, eye.y, worldZ};
  const Vec2 screen = ScreenSize();
  const Vec2 turned{(point.x - screen.x * 0.5f) / ppu, (point.y - screen.y * 0.5f) / ppu};
  // Turns by the positive angle, undoing WorldToScreenPoint in reverse order: centre, scale,
  // rotation, then eye position.
  const float radians = transform.Rotation() * kDegToRad;
  return {eye.x + turned.x * std::cos(radians) - turned.y * std::sin(radians),
          eye.y + turned.x * std::sin(radians) + turned.y * std::cos(radians), worldZ};
}

Rect Camera::VisibleRect(float worldZ) const {
  const float ppu = PixelsPerUnit(worldZ);
  const Vec2 screen = ScreenSize();
  const Vec3 eye = Object().GetTransform().Position();
  if (ppu <= 0) return {eye.x, eye.y, 0, 0};
  const float width = screen.x / ppu;
  const float height = screen.y / ppu;
  // Starts at the corner with the smallest x and y and is sized for an unturned camera: 540 by 960
  // pixels at 48 per unit cover 11.25 by 20 units.
  return {eye.x - width * 0.5f, eye.y - height * 0.5f, width, height};
}

}  // namespace runtime
