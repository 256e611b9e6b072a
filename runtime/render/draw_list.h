// Collects textured quads and sends each run on one atlas page as a single SDL_RenderGeometry call.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "runtime/core/math_types.h"
#include "runtime/render/atlas.h"

namespace runtime {

class DrawList {
 public:
  DrawList(SDL_Renderer* renderer, const Atlas& atlas) : renderer_(renderer), atlas_(&atlas) {}

  // Corners in screen pixels (origin top-left): the region's top-left, top-right, bottom-right, bottom-left.
  void Quad(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color);
  // Same with the region's own texture corners.
  void Quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color);
  void Flush();

  void ResetStats() { drawCalls_ = 0; quads_ = 0; }
  int32_t DrawCalls() const { return drawCalls_; }
  int32_t Quads() const { return quads_; }

  static SDL_Color ToSdl(Color color);

 private:
  SDL_Renderer* renderer_;
  const Atlas* atlas_;
  int32_t page_ = -1;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int32_t drawCalls_ = 0;
  int32_t quads_ = 0;
};

}  // namespace runtime
