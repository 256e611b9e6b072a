// Quad batching by atlas page.
#include "runtime/render/draw_list.h"

#include <algorithm>

namespace runtime {

SDL_Color DrawList::ToSdl(Color color) {
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void DrawList::Quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color) {
  const SDL_FPoint uvs[4] = {{region.u0, region.v0}, {region.u1, region.v0}, {region.u1, region.v1}, {region.u0, region.v1}};
  Quad(region, corners, uvs, color);
}

void DrawList::Quad(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color) {
  if (!region.Valid() || color.a == 0) return;
  if (region.page != page_) {
    Flush();
    page_ = region.page;
  }
  const int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uvs[i]});
  const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), quad, quad + 6);
  ++quads_;
}

void DrawList::Flush() {
  if (!vertices_.empty() && renderer_ != nullptr) {
    SDL_RenderGeometry(renderer_, atlas_->PageTexture(page_), vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
  page_ = -1;
}

}  // namespace runtime
