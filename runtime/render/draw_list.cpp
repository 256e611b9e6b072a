// Quad batching by atlas page, plain fills, the dimmer folded into the colours beneath it, and the comparison
// with the frame last sent.
#include "runtime/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace runtime {
namespace {

// Turns quads into a command list over shared vertex and index arrays, then replays that list in
// order through the SDL renderer. Begin opens frame_ with a background command; Quad extends the
// last geometry batch, opens a new one, or lets PlainRect take the quad as a fill or as a
// darkening of earlier colours. The frame ends with Flush, which swaps frame_ into lastSent_, or
// with Discard, which leaves lastSent_ alone. Both empty frame_, so SameAsLastSent has to be asked
// before either.
Uint8 Scale(Uint8 channel, int keep) { return static_cast<Uint8>((channel * keep + 127) / 255); }

}  // namespace

// Clamping comes first because converting an out-of-range float to Uint8 is undefined. The added
// half rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
SDL_Color DrawList::ToSdl(Color color) {
  auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// The rectangle and colour are compared as bytes, so 0.0 and -0.0 count as different; that costs a
// redraw, never a stale picture.
bool DrawList::Command::operator==(const Command& other) const {
  return kind == other.kind && page == other.page && firstVertex == other.firstVertex &&
         vertexCount == other.vertexCount && firstIndex == other.firstIndex && indexCount == other.indexCount &&
         std::memcmp(&rect, &other.rect, sizeof(rect)) == 0 && std::memcmp(&color, &other.color, sizeof(color)) == 0;
}

// Clearing the vectors keeps their capacity, so later frames of similar size record without
// allocating.
void DrawList::Frame::Clear() {
  commands.clear();
  vertices.clear();
  indices.clear();
  valid = false;
}

void DrawList::Begin(int32_t width, int32_t height, SDL_Color background) {
  frame_.Clear();
  sentSinceBegin_ = false;
  frame_.width = width;
  frame_.height = height;
  Command fill;
  fill.kind = Command::Kind::Background;
  fill.color = background;
  frame_.commands.push_back(fill);
}

bool DrawList::SameAsLastSent() const {
  const Frame& last = lastSent_;
  // The recording has no generation of its own until Flush stamps it, so the atlas's current one
  // is compared with the one stored at the last send.
  if (!last.valid || last.width != frame_.width || last.height != frame_.height ||
      last.atlasGeneration != atlas_->Generation()) {
    return false;
  }
  // Bit for bit: a vertex that moved by a rounding error is drawn again, never mistaken for the old one.
  return last.commands == frame_.commands && last.vertices.size() == frame_.vertices.size() &&
         last.indices == frame_.indices &&
         (frame_.vertices.empty() ||
          std::memcmp(last.vertices.data(), frame_.vertices.data(), frame_.vertices.size() * sizeof(SDL_Vertex)) == 0);
}

bool DrawList::ChangedArea(SDL_Rect& area) const {
  const Frame& last = lastSent_;
  if (!last.valid || last.width != frame_.width || last.height != frame_.height ||
      last.atlasGeneration != atlas_->Generation() || last.commands.size() != frame_.commands.size() ||
      last.vertices.size() != frame_.vertices.size() || last.indices != frame_.indices) {
    return false;
  }
  const float width = static_cast<float>(frame_.width);
  const float height = static_cast<float>(frame_.height);
  float left = width;
  float top = height;
  float right = 0;
  float bottom = 0;
  // Each changed piece counts only where it is on the screen: a hidden panel's text fading far below the screen
  // must not stretch the area drawn again.
  const auto holdBox = [&](float x0, float y0, float x1, float y1) {
    x0 = std::max(x0, 0.0f);
    y0 = std::max(y0, 0.0f);
    x1 = std::min(x1, width);
    y1 = std::min(y1, height);
    if (x1 < x0 || y1 < y0) return;
    left = std::min(left, x0);
    right = std::max(right, x1);
    top = std::min(top, y0);
    bottom = std::max(bottom, y1);
  };
  const auto holdRect = [&](const SDL_FRect& rect) { holdBox(rect.x, rect.y, rect.x + rect.w, rect.y + rect.h); };
  const auto holdQuad = [&](const SDL_Vertex* quad) {
    float x0 = quad[0].position.x, x1 = x0, y0 = quad[0].position.y, y1 = y0;
    for (int corner = 1; corner < 4; ++corner) {
      x0 = std::min(x0, quad[corner].position.x);
      x1 = std::max(x1, quad[corner].position.x);
      y0 = std::min(y0, quad[corner].position.y);
      y1 = std::max(y1, quad[corner].position.y);
    }
    // A pixel's margin: a pixel is drawn when its centre is inside a triangle.
    holdBox(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
  };
  for (size_t i = 0; i < frame_.commands.size(); ++i) {
    const Command& was = last.commands[i];
    const Command& now = frame_.commands[i];
    if (was.kind != now.kind || was.page != now.page || was.firstVertex != now.firstVertex ||
        was.vertexCount != now.vertexCount || was.firstIndex != now.firstIndex || was.indexCount != now.indexCount) {
      return false;
    }
    switch (now.kind) {
      case Command::Kind::Background:
        if (std::memcmp(&was.color, &now.color, sizeof(now.color)) != 0) return false;
        break;
      case Command::Kind::Fill:
        if (std::memcmp(&was.rect, &now.rect, sizeof(now.rect)) != 0 ||
            std::memcmp(&was.color, &now.color, sizeof(now.color)) != 0) {
          holdRect(was.rect);
          holdRect(now.rect);
        }
        break;
      case Command::Kind::Geometry: {
        // Each quad is four vertices in a row (see Quad).
        const int32_t end = now.firstVertex + now.vertexCount;
        for (int32_t v = now.firstVertex; v + 4 <= end; v += 4) {
          const SDL_Vertex* before = last.vertices.data() + v;
          const SDL_Vertex* after = frame_.vertices.data() + v;
          if (std::memcmp(before, after, 4 * sizeof(SDL_Vertex)) == 0) continue;
          holdQuad(before);
          holdQuad(after);
        }
        break;
      }
    }
  }
  if (right < left || bottom < top) {
    // Every change lies off the screen (an identical frame is SameAsLastSent's to tell).
    area = {0, 0, 0, 0};
    return true;
  }
  const int32_t x0 = std::clamp(static_cast<int32_t>(std::floor(left)), 0, frame_.width);
  const int32_t y0 = std::clamp(static_cast<int32_t>(std::floor(top)), 0, frame_.height);
  const int32_t x1 = std::clamp(static_cast<int32_t>(std::ceil(right)), 0, frame_.width);
  const int32_t y1 = std::clamp(static_cast<int32_t>(std::ceil(bottom)), 0, frame_.height);
  // Changes wholly off the screen change no pixel: an empty area.
  area = x1 <= x0 || y1 <= y0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

void DrawList::FlushArea(const SDL_Rect& area) {
  if (renderer_ != nullptr) SDL_RenderSetClipRect(renderer_, &area);
  partial_ = true;
  Flush();
  partial_ = false;
  if (renderer_ != nullptr) SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawList::Discard() {
  // Counted as if sent: the frame on screen is still made of these calls.
  for (const Command& command : frame_.commands) {
    // The same commands that Flush counts; the background is left out there too.
    if (command.kind == Command::Kind::Fill || (command.kind == Command::Kind::Geometry && command.indexCount > 0)) {
      ++drawCalls_;
    }
  }
  const int32_t width = frame_.width;
  const int32_t height = frame_.height;
  frame_.Clear();
  frame_.width = width;
  frame_.height = height;
}

void DrawList::Quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color) {
  // Listed in the order of the corners, clockwise from the top-left, so each screen corner gets
  // its own texture corner.
  const SDL_FPoint uvs[4] = {
      {region.u0, region.v0}, {region.u1, region.v0}, {region.u1, region.v1}, {region.u0, region.v1}};
  Quad(region, corners, uvs, color);
}

void DrawList::Quad(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color) {
  // Quads that could show nothing leave before the counter, so quads_ holds only those that reach
  // the recording, including ones PlainRect takes.
  if (!region.Valid() || color.a == 0) return;
  ++quads_;
  if (PlainRect(region, corners, uvs, color)) return;
  // Only the last command may grow: adding to an earlier batch of the same page would draw this
  // quad beneath whatever came between. Pages 0, 0, 1, 0 therefore give three batches.
  if (frame_.commands.empty() || frame_.commands.back().kind != Command::Kind::Geometry ||
      frame_.commands.back().page != region.page) {
    Command batch;
    batch.kind = Command::Kind::Geometry;
    batch.page = region.page;
    batch.firstVertex = static_cast<int32_t>(frame_.vertices.size());
    batch.firstIndex = static_cast<int32_t>(frame_.indices.size());
    frame_.commands.push_back(batch);
  }
  Command& batch = frame_.commands.back();
  // Indices count from the batch's first vertex, because Flush passes SDL a vertex pointer already
  // moved there. The third quad of a batch has base 8 and indices 8, 9, 10, 8, 10, 11.
  const int base = static_cast<int>(frame_.vertices.size()) - batch.firstVertex;
  for (int i = 0; i < 4; ++i) frame_.vertices.push_back({corners[i], color, uvs[i]});
  const int quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  frame_.indices.insert(frame_.indices.end(), quad, quad + 6);
  batch.vertexCount += 4;
  batch.indexCount += 6;
}

// A false return leaves the recording untouched, so Quad can go on to batch the same corners.
bool DrawList::PlainRect(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4],
                         SDL_Color color) {
  // Only the white texel modulated by a colour, on an upright rectangle: then a fill draws the same pixels.
  const AtlasRegion& white = atlas_->White();
  if (region.page != white.page || region.x != white.x || region.y != white.y) return false;
  for (int i = 0; i < 4; ++i) {
    if (uvs[i].x < white.u0 || uvs[i].x > white.u1 || uvs[i].y < white.v0 || uvs[i].y > white.v1) return false;
  }
  // Exact comparison: a quad turned even slightly fails and stays textured, since a fill cannot be
  // rotated.
  const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                       corners[3].x == corners[0].x;
  if (!upright) return false;
  // A mirrored quad is upright as well but has its corners swapped, so the edges are sorted before
  // the width and height are taken.
  const float left = std::min(corners[0].x, corners[1].x);
  const float right = std::max(corners[0].x, corners[1].x);
  const float top = std::min(corners[0].y, corners[3].y);
  const float bottom = std::max(corners[0].y, corners[3].y);
  const bool black = color.r == 0 && color.g == 0 && color.b == 0;
  if (black && left <= 0 && top <= 0 && right >= static_cast<float>(frame_.width) &&
      bottom >= static_cast<float>(frame_.height) && frame_.width > 0 && frame_.height > 0) {
    // Blending is linear in colour, so black at alpha a over the whole screen equals everything before it drawn
    // with its colour scaled by 1 - a.
    Darken(color.a);
    return true;
  }
  // A fill also ends the current batch. With the limit at 16384 pixels, a 200 by 80 quad (16000)
  // stays textured and a 200 by 82 one (16400) is filled.
  if ((right - left) * (bottom - top) < kFillMinimumArea) return false;
  Command fill;
  fill.kind = Command::Kind::Fill;
  fill.rect = {left, top, right - left, bottom - top};
  fill.color = color;
  frame_.commands.push_back(fill);
  return true;
}

// Scales colours but leaves their alpha alone, so earlier quads still blend over each other with
// the same weights. With alpha 128, keep is 127 and a channel of 200 becomes (200 * 127 + 127) /
// 255 = 100.
void DrawList::Darken(Uint8 alpha) {
  const int keep = 255 - alpha;
  for (SDL_Vertex& vertex : frame_.vertices) {
    vertex.color.r = Scale(vertex.color.r, keep);
    vertex.color.g = Scale(vertex.color.g, keep);
    vertex.color.b = Scale(vertex.color.b, keep);
  }
  for (Command& command : frame_.commands) {
    // A batch's colours live in its vertices, scaled above; the background and the fills carry
    // theirs in the command.
    if (command.kind == Command::Kind::Geometry) continue;
    command.color.r = Scale(command.color.r, keep);
    command.color.g = Scale(command.color.g, keep);
    command.color.b = Scale(command.color.b, keep);
  }
}

void DrawList::Flush() {
  if (renderer_ != nullptr) {
    // The bars are left alone by a send of part of the picture: they are what they were.
    if (!sentSinceBegin_ && !partial_ && beforeFirstSend_) beforeFirstSend_();
    sentSinceBegin_ = true;
    for (const Command& command : frame_.commands) {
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
          SDL_RenderGeometry(renderer_, atlas_->PageTexture(command.page), frame_.vertices.data() + command.firstVertex,
                             command.vertexCount, frame_.indices.data() + command.firstIndex, command.indexCount);
          ++drawCalls_;
          break;
      }
    }
  }
  frame_.atlasGeneration = atlas_->Generation();
  frame_.valid = renderer_ != nullptr;
  std::swap(frame_, lastSent_);
  // Quads recorded after a flush without a new Begin still belong to the same screen.
  frame_.Clear();
  frame_.width = lastSent_.width;
  frame_.height = lastSent_.height;
}

}  // namespace runtime
