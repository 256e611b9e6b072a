// Quad batching by atlas page, plain fills, and the dimmer folded into the colours beneath it.
#include "runtime/render/draw_list.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

Uint8 Scale(Uint8 channel, int keep) { return static_cast<Uint8>((channel * keep + 127) / 255); }

}  // namespace

SDL_Color DrawList::ToSdl(Color color) {
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void DrawList::Begin(int32_t width, int32_t height, SDL_Color background) {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  width_ = width;
  height_ = height;
  Command fill;
  fill.kind = Command::Kind::Background;
  fill.color = background;
  commands_.push_back(fill);
}

void DrawList::Quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color) {
  const SDL_FPoint uvs[4] = {
      {region.u0, region.v0}, {region.u1, region.v0}, {region.u1, region.v1}, {region.u0, region.v1}};
  Quad(region, corners, uvs, color);
}

void DrawList::Quad(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color) {
  if (!region.Valid() || color.a == 0) return;
  ++quads_;
  if (PlainRect(region, corners, uvs, color)) return;
  if (commands_.empty() || commands_.back().kind != Command::Kind::Geometry || commands_.back().page != region.page) {
    Command batch;
    batch.kind = Command::Kind::Geometry;
    batch.page = region.page;
    batch.firstVertex = static_cast<int32_t>(vertices_.size());
    batch.firstIndex = static_cast<int32_t>(indices_.size());
    commands_.push_back(batch);
  }
  Command& batch = commands_.back();
  const int base = static_cast<int>(vertices_.size()) - batch.firstVertex;
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], color, uvs[i]});
  const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), quad, quad + 6);
  batch.vertexCount += 4;
  batch.indexCount += 6;
}

bool DrawList::PlainRect(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4],
                         SDL_Color color) {
  // Only the white texel modulated by a colour, on an upright rectangle: then a fill draws the same pixels.
  const AtlasRegion& white = atlas_->White();
  if (region.page != white.page || region.x != white.x || region.y != white.y) return false;
  for (int i = 0; i < 4; ++i) {
    if (uvs[i].x < white.u0 || uvs[i].x > white.u1 || uvs[i].y < white.v0 || uvs[i].y > white.v1) return false;
  }
  const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                       corners[3].x == corners[0].x;
  if (!upright) return false;
  const float left = std::min(corners[0].x, corners[1].x);
  const float right = std::max(corners[0].x, corners[1].x);
  const float top = std::min(corners[0].y, corners[3].y);
  const float bottom = std::max(corners[0].y, corners[3].y);
  const bool black = color.r == 0 && color.g == 0 && color.b == 0;
  if (black && left <= 0 && top <= 0 && right >= static_cast<float>(width_) && bottom >= static_cast<float>(height_) &&
      width_ > 0 && height_ > 0) {
    // Blending is linear in colour, so black at alpha a over the whole screen equals everything before it drawn
    // with its colour scaled by 1 - a.
    Darken(color.a);
    return true;
  }
  if ((right - left) * (bottom - top) < kFillMinimumArea) return false;
  Command fill;
  fill.kind = Command::Kind::Fill;
  fill.rect = {left, top, right - left, bottom - top};
  fill.color = color;
  commands_.push_back(fill);
  return true;
}

void DrawList::Darken(Uint8 alpha) {
  const int keep = 255 - alpha;
  for (SDL_Vertex& vertex : vertices_) {
    vertex.color.r = Scale(vertex.color.r, keep);
    vertex.color.g = Scale(vertex.color.g, keep);
    vertex.color.b = Scale(vertex.color.b, keep);
  }
  for (Command& command : commands_) {
    if (command.kind == Command::Kind::Geometry) continue;
    command.color.r = Scale(command.color.r, keep);
    command.color.g = Scale(command.color.g, keep);
    command.color.b = Scale(command.color.b, keep);
  }
}

void DrawList::Flush() {
  if (renderer_ != nullptr) {
    for (const Command& command : commands_) {
      switch (command.kind) {
        case Command::Kind::Background:
          // Fills the viewport, which is the game's picture when the window has bars.
          SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
          SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b, 255);
          SDL_RenderFillRect(renderer_, nullptr);
          break;
        case Command::Kind::Fill:
          SDL_SetRenderDrawBlendMode(renderer_, command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(renderer_, command.color.r, command.color.g, command.color.b, command.color.a);
          SDL_RenderFillRectF(renderer_, &command.rect);
          ++drawCalls_;
          break;
        case Command::Kind::Geometry:
          if (command.indexCount == 0) break;
          SDL_RenderGeometry(renderer_, atlas_->PageTexture(command.page), vertices_.data() + command.firstVertex,
                             command.vertexCount, indices_.data() + command.firstIndex, command.indexCount);
          ++drawCalls_;
          break;
      }
    }
  }
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

}  // namespace runtime
