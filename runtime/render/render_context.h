// What a drawing pass needs for one frame: the batch, the caches and the camera's projection.
#pragma once

#include <SDL.h>

#include <cmath>

#include "runtime/core/math_types.h"
#include "runtime/render/atlas.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/glyph_cache.h"
#include "runtime/render/sprite_cache.h"

namespace runtime {

class Camera;
class RenderSystem;

// The camera's view for one frame, so projecting a point costs a few multiplications.
struct Projection {
  bool valid = false;
  bool orthographic = false;
  Vec3 eye;
  float cosine = 1;
  float sine = 0;
  float pixelsPerUnitAtOne = 1;  // perspective: pixels per unit at distance 1; orthographic: pixels per unit
  float nearClip = 0.3f;
  float halfWidth = 0;
  float halfHeight = 0;
  float rasterPixelsPerUnit = 100;  // at the camera's raster distance

  static Projection Of(const Camera* camera, int32_t width, int32_t height);
  float PixelsPerUnit(float z) const {
    if (orthographic) return pixelsPerUnitAtOne;
    const float distance = z - eye.z;
    return distance < nearClip ? 0 : pixelsPerUnitAtOne / distance;
  }
  // Top-left-origin pixel of a world point drawn at depth z with the given pixels per unit.
  SDL_FPoint ToPixel(Vec2 world, float pixelsPerUnit) const {
    const float x = world.x - eye.x;
    const float y = world.y - eye.y;
    return {halfWidth + (x * cosine + y * sine) * pixelsPerUnit, halfHeight - (-x * sine + y * cosine) * pixelsPerUnit};
  }
};

class RenderContext {
 public:
  RenderSystem& system;
  DrawList& draw;
  SpriteCache& sprites;
  GlyphCache& glyphs;
  Atlas& atlas;
  Projection projection;
  int32_t width;
  int32_t height;

  // Screen point (origin bottom-left, y up) to a renderer pixel (origin top-left).
  SDL_FPoint ScreenToPixel(Vec2 screen) const { return {screen.x, static_cast<float>(height) - screen.y}; }
};

}  // namespace runtime
