// Local-to-pixel mapping of canvas quads.
#include "runtime/ui/canvas_painter.h"

namespace runtime {

// Maps quads from an object's own space to pixels; SetObject has to come before that object's
// quads, since ToPixel reuses the map and depth scale it stores.
void CanvasPainter::SetObject(const Affine& world, float z) {
  world_ = world;
  z_ = z;
  if (worldSpace_) worldPixelsPerUnit_ = context_.projection.PixelsPerUnit(z);
}

SDL_FPoint CanvasPainter::ToPixel(Vec2 local) const {
  const Vec2 world = world_.Apply(local);
  if (worldSpace_) return context_.projection.ToPixel(world, worldPixelsPerUnit_);
  return context_.ScreenToPixel(world);
}

void CanvasPainter::Quad(const AtlasRegion& region, Vec2 localMin, Vec2 localMax, float u0, float v0, float u1,
                         float v1, Color color) {
  // At a depth without a positive scale there is nothing to project.
  if (worldSpace_ && worldPixelsPerUnit_ <= 0) return;
  // Clockwise from the top-left, matching uvs below; y points up, so localMax.y pairs with v0.
  const SDL_FPoint corners[4] = {ToPixel({localMin.x, localMax.y}), ToPixel({localMax.x, localMax.y}),
                                 ToPixel({localMax.x, localMin.y}), ToPixel({localMin.x, localMin.y})};
  const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  context_.draw.Quad(region, corners, uvs, DrawList::ToSdl(color));
}

}  // namespace runtime
