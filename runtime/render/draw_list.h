// Records a frame's quads and sends each run on one atlas page as a single SDL_RenderGeometry call at the end.
// Plain rectangles are filled rather than textured; a full-screen translucent black one (the dimmer under a
// dialog) costs no pixels at all: it darkens the colours of everything recorded before it instead. A frame whose
// commands match the last one sent can be skipped, the target still holding that picture.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "runtime/core/math_types.h"
#include "runtime/render/atlas.h"

namespace runtime {

class DrawList {
 public:
  DrawList(SDL_Renderer* renderer, const Atlas& atlas) : renderer_(renderer), atlas_(&atlas) {}

  // Starts a frame over a screen of this size, its first command filling the screen with `background`.
  void Begin(int32_t width, int32_t height, SDL_Color background);
  // Corners in screen pixels (origin top-left): the region's top-left, top-right, bottom-right, bottom-left.
  void Quad(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color);
  // Same with the region's own texture corners.
  void Quad(const AtlasRegion& region, const SDL_FPoint corners[4], SDL_Color color);
  // Sends everything recorded, in order, to the renderer, and keeps it as the picture last sent.
  void Flush();
  // True when the frame recorded since Begin is, command for command and vertex for vertex, the one last sent,
  // over the same screen and atlas: drawing it again would change no pixel.
  bool SameAsLastSent() const;
  // Where the frame recorded since Begin differs from the picture last sent, when it differs only in some quads'
  // corners, colours or texture corners (the same commands otherwise): the smallest pixel rectangle holding every
  // such quad as it was and as it is. False when the picture must be sent whole (nothing to compare with, or the
  // commands themselves changed), and for a frame that is the same (SameAsLastSent says which). An empty area: every
  // change lies off the screen.
  bool ChangedArea(SDL_Rect& area) const;
  // Sends what was recorded with everything outside `area` left as the target holds it (the picture last sent
  // there), then keeps the whole recording as the picture last sent.
  void FlushArea(const SDL_Rect& area);
  // Drops what was recorded without sending it; the picture last sent stays the one to compare with.
  void Discard();
  // Forgets the picture last sent (something else drew over the target), so the next frame is sent in full.
  void ForgetLastSent() { lastSent_.valid = false; }
  // True when part of this frame was sent already: a layer flushed to draw on the renderer itself, so the frame
  // holds more than the draw list knows of and cannot be kept.
  bool SentSinceBegin() const { return sentSinceBegin_; }
  // Runs before the first send after each Begin (the bars around the picture are cleared then, never over
  // something sent earlier in the frame).
  void SetBeforeFirstSend(std::function<void()> prepare) { beforeFirstSend_ = std::move(prepare); }

  // Plain quads covering at least this many pixels are filled, not textured: below it one more draw call costs
  // more than the pixels it saves.
  static constexpr float kFillMinimumArea = 128.0f * 128.0f;

  void ResetStats() {
    drawCalls_ = 0;
    quads_ = 0;
  }
  int32_t DrawCalls() const { return drawCalls_; }
  int32_t Quads() const { return quads_; }

  static SDL_Color ToSdl(Color color);

 private:
  struct Command {
    enum class Kind : int32_t { Background, Geometry, Fill };
    Kind kind = Kind::Geometry;
    int32_t page = -1;
    int32_t firstVertex = 0;
    int32_t vertexCount = 0;
    int32_t firstIndex = 0;
    int32_t indexCount = 0;
    SDL_FRect rect{};
    SDL_Color color{};

    bool operator==(const Command& other) const;
  };
  // A frame's recording: what Begin starts, Quad adds to and Flush sends.
  struct Frame {
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t atlasGeneration = 0;
    bool valid = false;

    void Clear();
  };

  // True when the quad needs no texture and was recorded as a fill or folded into the colours before it.
  bool PlainRect(const AtlasRegion& region, const SDL_FPoint corners[4], const SDL_FPoint uvs[4], SDL_Color color);
  void Darken(Uint8 alpha);

  SDL_Renderer* renderer_;
  const Atlas* atlas_;
  // The frame being recorded and the one last sent; Flush swaps them, so neither allocates once warm.
  Frame frame_;
  Frame lastSent_;
  bool sentSinceBegin_ = false;
  bool partial_ = false;  // the send under way is FlushArea's
  std::function<void()> beforeFirstSend_;
  int32_t drawCalls_ = 0;
  int32_t quads_ = 0;
};

}  // namespace runtime
