// Turns quads given in a UI rectangle's own space into screen pixels, for overlay and world canvases alike.
#pragma once

#include "runtime/core/math_types.h"
#include "runtime/render/affine.h"
#include "runtime/render/render_context.h"

namespace runtime {

class CanvasPainter {
 public:
  CanvasPainter(RenderContext& context, bool worldSpace, float pixelScale)
      : context_(context), worldSpace_(worldSpace), pixelScale_(pixelScale) {}

  RenderContext& Context() { return context_; }
  // Pixels per canvas unit at which pictures and glyphs are rasterised (the canvas scale, not tweens).
  float PixelScale() const { return pixelScale_; }

  // The object being painted: its world map and depth.
  void SetObject(const Affine& world, float z);
  const Affine& World() const { return world_; }

  // An axis-aligned quad in local space (y up) with texture corners (u0, v0) at the top-left.
  void Quad(const AtlasRegion& region, Vec2 localMin, Vec2 localMax, float u0, float v0, float u1, float v1,
            Color color);
  void Quad(const AtlasRegion& region, Vec2 localMin, Vec2 localMax, Color color) {
    Quad(region, localMin, localMax, region.u0, region.v0, region.u1, region.v1, color);
  }

 private:
  SDL_FPoint ToPixel(Vec2 local) const;

  RenderContext& context_;
  bool worldSpace_;
  float pixelScale_;
  Affine world_;
  float z_ = 0;
  float worldPixelsPerUnit_ = 1;
};

}  // namespace runtime
