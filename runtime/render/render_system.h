// Draws each frame: clears, world sprites through the main camera, world canvases, then screen canvases. A frame
// that would change no pixel is not sent again, and a host can ask for frames only when it needs a picture.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/slot_list.h"
#include "runtime/render/atlas.h"
#include "runtime/render/letterbox.h"

struct SDL_Renderer;

namespace runtime {

class Atlas;
class Camera;
class DrawList;
class GlyphCache;
class RenderLayer;
class SpriteCache;
class SpriteRenderer;

class RenderSystem : public System {
 public:
  struct FrameStats {
    int32_t drawCalls = 0;
    int32_t quads = 0;
    int32_t sprites = 0;     // world sprites drawn (after culling)
    bool drawn = false;      // recorded this frame (false: laid out only)
    bool kept = false;       // recorded, and the same as the picture on the target, so nothing was sent
    bool partial = false;    // sent, but only the rectangle that changed was drawn again
    bool deferred = false;   // changed in part, but put off (see SetPartialSendInterval): nothing sent yet
    int32_t sentPixels = 0;  // the area drawn again: the whole screen, the changed rectangle, or 0 when kept
  };

  // When a frame is drawn: every frame (the window), only when asked for (a headless run's screenshots), or
  // never. A frame not drawn still lays out its canvases, so taps and dumps see what a drawn one would.
  FAIRWAY_ENUM(DrawMode, EveryFrame = 0, WhenAsked = 1, Never = 2);

  // The renderer may be null (layout-only tests): everything is computed, nothing is drawn.
  RenderSystem(SDL_Renderer* renderer, int32_t width, int32_t height, float dpi = 160);
  ~RenderSystem() override;

  // The render system of the current engine, or null.
  static RenderSystem* Current();

  void OnRender() override;

  void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
  DrawMode GetDrawMode() const { return drawMode_; }
  // The next render draws in the WhenAsked mode too; false in the Never mode, where nothing is drawn.
  bool AskForFrame();
  // The target no longer holds the last picture sent (a window exposed or swapped, something else drew on it):
  // the next drawn frame is sent in full. A layer that draws on the renderer itself flushes the draw list first
  // (so what was recorded lies under its picture); such a frame is always sent and never kept.
  void Invalidate();
  // In a window, a frame that changes less than half of the picture (a menu's pulsing button, a bouncing logo) is
  // sent at most once in this many real seconds; the changes wait for the next frame past it, which shows them
  // all. 0 (the default) sends every such frame at once; the window's own loop on the real clock asks for 1/30 s.
  // Headless targets are never held back.
  void SetPartialSendInterval(double seconds) { partialSendInterval_ = seconds; }
  double PartialSendInterval() const { return partialSendInterval_; }
  void OnResize(int32_t width, int32_t height) override { Resize(width, height); }
  // A new screen size: layouts follow, and every picture is rasterised again at the new scale.
  void Resize(int32_t width, int32_t height);

  int32_t ScreenWidth() const { return width_; }
  int32_t ScreenHeight() const { return height_; }
  float Dpi() const { return dpi_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  // Bumped by every resize; canvases use it to know their cached text is stale.
  uint32_t ScreenGeneration() const { return screenGeneration_; }

  // Drawn when no camera is enabled.
  void SetClearColor(Color color) { clearColor_ = color; }
  // Where the game's picture sits in the renderer's output; the rest is filled with the bar colour. The screen
  // size (Resize) is the area's size.
  void SetViewport(const Letterbox::Area& area) { viewport_ = area; }
  const Letterbox::Area& Viewport() const { return viewport_; }
  void SetBarColor(Color color) { barColor_ = color; }

  // Sorting layers in drawing order; "Default" is always first. Unknown names draw in "Default".
  void SetSortingLayerNames(std::vector<std::string> names);
  int32_t SortingLayerIndex(std::string_view name) const;

  void AddSprite(SpriteRenderer* sprite);
  void RemoveSprite(SpriteRenderer* sprite);
  void AddLayer(RenderLayer* layer);
  void RemoveLayer(RenderLayer* layer);
  const std::vector<RenderLayer*>& Layers() const { return layers_; }
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  Camera* MainCamera() const;

  Atlas& GetAtlas() { return *atlas_; }
  SpriteCache& Sprites() { return *sprites_; }
  GlyphCache& Glyphs() { return *glyphs_; }

  const FrameStats& LastFrame() const { return stats_; }

 private:
  void DrawWorldSprites(class RenderContext& context);
  // The bars around the game's picture, and the viewport that keeps the frame's drawing inside it; before the
  // first send of each frame that is sent.
  void ClearBars();
  // The game's picture as the drawing sees it: the viewport inside the bars, or the whole kept picture.
  void ApplyViewport();
  // A window's picture is drawn into a texture that keeps it between frames, so a frame that changes a little
  // redraws only that part; false when the renderer cannot (the window is then drawn directly and in full).
  bool BeginCanvas();
  // The kept picture into the window, with the bars around it, ready to present.
  void ComposeCanvas();
  // What a frame that is not drawn still does.
  void ArrangeLayers();
  // The layers in drawing order, into orderedLayers_.
  void OrderLayers();

  SDL_Renderer* renderer_;
  int32_t width_;
  int32_t height_;
  float dpi_;
  uint32_t screenGeneration_ = 1;
  Color clearColor_ = Color::Black();
  Color barColor_ = Color::Black();
  Letterbox::Area viewport_{};  // empty: the whole output
  std::unique_ptr<Atlas> atlas_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<GlyphCache> glyphs_;
  std::unique_ptr<DrawList> drawList_;
  SlotList<SpriteRenderer> spriteList_;
  std::vector<RenderLayer*> layers_;
  std::vector<RenderLayer*> orderedLayers_;  // this frame's drawing order, kept so a frame allocates nothing
  struct LayerKey {
    int64_t key = 0;
    RenderLayer* layer = nullptr;
  };
  std::vector<LayerKey> layerKeys_;
  static constexpr size_t kLayerRoom =
      128;  // canvases and live effects  // the sort's work list, kept for the same reason
  std::vector<Camera*> cameras_;
  std::vector<std::string> sortingLayers_{"Default"};
  FrameStats stats_;
  DrawMode drawMode_ = DrawMode::EveryFrame;
  bool asked_ = false;
  // What the bars were last sent with: the draw list compares everything inside the viewport.
  // Where frames are drawn in a window (see BeginCanvas); a headless target keeps its pixels by itself.
  struct SDL_Texture* canvas_ = nullptr;
  int32_t canvasWidth_ = 0;
  int32_t canvasHeight_ = 0;
  bool windowOutput_ = false;
  bool drawingOnCanvas_ = false;
  bool canvasFailed_ = false;
  double partialSendInterval_ = 0;
  int64_t lastSendMicros_ = 0;  // real clock of the last frame sent in a window
  Letterbox::Area sentViewport_{};
  Color sentBarColor_ = Color::Black();

  struct Item {
    uint64_t key;
    uint32_t sequence;
    SpriteRenderer* sprite;
    AtlasRegion region;
  };
  std::vector<Item> items_;
};

}  // namespace runtime
