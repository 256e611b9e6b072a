// What the render system draws besides world sprites: canvases (screen overlay or placed in the world).
#pragma once

#include <cstdint>

namespace runtime {

class RenderContext;

class RenderLayer {
 public:
  virtual ~RenderLayer() = default;
  // World layers are drawn after the world sprites, through the camera; screen layers on top of everything.
  virtual bool IsWorldSpace() const = 0;
  virtual int32_t SortingOrder() const = 0;
  virtual void Draw(RenderContext& context) = 0;
  // A frame that is not drawn: what drawing would have settled besides pixels (a canvas's layout).
  virtual void Arrange() {}
};

}  // namespace runtime
