// The frame's drawing: sprite sorting, culling, projection and batching, then the canvases.
#include "runtime/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/render/affine.h"
#include "runtime/render/atlas.h"
#include "runtime/render/camera.h"
#include "runtime/render/draw_list.h"
#include "runtime/render/glyph_cache.h"
#include "runtime/render/render_context.h"
#include "runtime/render/render_layer.h"
#include "runtime/render/sprite_cache.h"
#include "runtime/render/sprite_renderer.h"

namespace runtime {
namespace {

int64_t NowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// Records each drawn frame as quads and sends them only if the picture may differ from the last
// one sent. OnRender picks the camera, derives the projection, opens the draw list, records the
// world sprites, lets the ordered layers draw, then flushes or discards. A sprite keeps its atlas
// region with the sprite id, scale and atlas generation it was fetched for, and fetches again when
// one of these changes. Sprites, layers and cameras are held as raw pointers, so they must be
// removed before they are destroyed.
Projection Projection::Of(const Camera* camera, int32_t width, int32_t height) {
  Projection view;
  view.halfWidth = static_cast<float>(width) * 0.5f;
  view.halfHeight = static_cast<float>(height) * 0.5f;
  if (camera == nullptr) {
    // No camera: one unit per 100 pixels around the origin, so a scene still shows something.
    view.valid = true;
    view.orthographic = true;
    view.pixelsPerUnitAtOne = 100;
    view.rasterPixelsPerUnit = 100;
    return view;
  }
  const Transform& transform = camera->Object().GetTransform();
  view.valid = true;
  view.eye = transform.Position();
  const float radians = transform.Rotation() * kDegToRad;
  view.cosine = std::cos(radians);
  view.sine = std::sin(radians);
  view.orthographic = camera->Orthographic();
  view.nearClip = camera->NearClip();
  if (view.orthographic) {
    // The orthographic size is half the visible height in units: 1080 pixels at size 5 give 1080 /
    // 10 = 108 pixels per unit. The lower bound keeps a zero size from dividing by zero.
    view.pixelsPerUnitAtOne = static_cast<float>(height) / (2.0f * std::max(camera->OrthographicSize(), 1e-4f));
    view.rasterPixelsPerUnit = view.pixelsPerUnitAtOne;
  } else {
    // The clamp keeps the half angle between 0.5 and 89.5 degrees, where the tangent is positive
    // and finite. At 90 degrees the tangent is 1, so a height of 1080 gives 540 pixels per unit at
    // distance one.
    const float tangent = std::tan(std::clamp(camera->FieldOfView(), 1.0f, 179.0f) * 0.5f * kDegToRad);
    view.pixelsPerUnitAtOne = static_cast<float>(height) / (2.0f * tangent);
    // One raster scale serves sprites at every depth, so moving in depth asks for no new picture:
    // 540 at distance 10 gives 54.
    view.rasterPixelsPerUnit = view.pixelsPerUnitAtOne / std::max(camera->RasterDistance(), view.nearClip);
  }
  return view;
}

RenderSystem::RenderSystem(SDL_Renderer* renderer, int32_t width, int32_t height, float dpi)
    : renderer_(renderer), width_(std::max(width, 1)), height_(std::max(height, 1)), dpi_(dpi) {
  atlas_ = std::make_unique<Atlas>(renderer_);
  sprites_ = std::make_unique<SpriteCache>(*atlas_);
  glyphs_ = std::make_unique<GlyphCache>(*atlas_);
  drawList_ = std::make_unique<DrawList>(renderer_, *atlas_);
  drawList_->SetBeforeFirstSend([this] { ClearBars(); });
  windowOutput_ = renderer_ != nullptr && SDL_RenderGetWindow(renderer_) != nullptr;
  // A round fills the field as it goes: room for a crowded field keeps each new peak of live sprites from
  // allocating mid-round.
  constexpr size_t kSpriteRoom = 1024;
  spriteList_.Reserve(kSpriteRoom);
  items_.reserve(kSpriteRoom);
  layers_.reserve(kLayerRoom);
  orderedLayers_.reserve(kLayerRoom);
  layerKeys_.reserve(kLayerRoom);
}

RenderSystem::~RenderSystem() {
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
}

RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Resize(int32_t width, int32_t height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  ++screenGeneration_;
  atlas_->Clear();
  // The kept picture has the old size: the next frame makes a new one and draws it whole.
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  canvasFailed_ = false;
  drawList_->ForgetLastSent();
}

void RenderSystem::SetSortingLayerNames(std::vector<std::string> names) {
  // Index 0 has to be "Default" because SortingLayerIndex returns 0 for unknown names: {Back,
  // Front} becomes Default 0, Back 1, Front 2.
  if (names.empty() || names.front() != "Default") names.insert(names.begin(), "Default");
  sortingLayers_ = std::move(names);
  // Stored indices refer to the old list; -1 makes DrawWorldSprites look them up again by name.
  for (SpriteRenderer* sprite : spriteList_) sprite->layerIndex_ = -1;
}

int32_t RenderSystem::SortingLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < sortingLayers_.size(); ++i) {
    if (sortingLayers_[i] == name) return static_cast<int32_t>(i);
  }
  return 0;
}

void RenderSystem::AddSprite(SpriteRenderer* sprite) { spriteList_.Add(*sprite); }

void RenderSystem::RemoveSprite(SpriteRenderer* sprite) { spriteList_.SwapRemove(*sprite); }

void RenderSystem::AddLayer(RenderLayer* layer) {
  if (std::find(layers_.begin(), layers_.end(), layer) == layers_.end()) layers_.push_back(layer);
}

void RenderSystem::RemoveLayer(RenderLayer* layer) { std::erase(layers_, layer); }

void RenderSystem::AddCamera(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderSystem::RemoveCamera(Camera* camera) { std::erase(cameras_, camera); }

Camera* RenderSystem::MainCamera() const {
  for (Camera* camera : cameras_) {
    if (camera->Object().CompareTag("MainCamera")) return camera;
  }
  return cameras_.empty() ? nullptr : cameras_.front();
}

bool RenderSystem::AskForFrame() {
  asked_ = drawMode_ != DrawMode::Never;
  return asked_;
}

void RenderSystem::Invalidate() {
  drawList_->ForgetLastSent();
  // The kept picture may be gone with the targets (a lost device): the next frame makes a new one.
  if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  canvasFailed_ = false;
}

void RenderSystem::OrderLayers() {
  // Each layer is asked for its place once (two virtual calls), then a stable insertion sort on the plain keys: a
  // handful of layers, nearly always in order already, and unlike std::stable_sort it needs no buffer from the heap.
  layerKeys_.clear();
  for (RenderLayer* layer : layers_) {
    // World layers first, then by sorting order.
    const int64_t key = (layer->IsWorldSpace() ? 0 : (int64_t{1} << 32)) + layer->SortingOrder();
    layerKeys_.push_back({key, layer});
  }
  for (size_t i = 1; i < layerKeys_.size(); ++i) {
    const LayerKey entry = layerKeys_[i];
    size_t at = i;
    // The strict comparison stops at an equal key, so layers of the same order keep the order they
    // were added in.
    for (; at > 0 && entry.key < layerKeys_[at - 1].key; --at) layerKeys_[at] = layerKeys_[at - 1];
    layerKeys_[at] = entry;
  }
  orderedLayers_.clear();
  for (const LayerKey& entry : layerKeys_) orderedLayers_.push_back(entry.layer);
}

void RenderSystem::ArrangeLayers() {
  // Each layer settles its own layout, so the drawing order does not matter here and the sort is left to frames
  // that draw; a copy still, as arranging may add or remove layers.
  orderedLayers_.assign(layers_.begin(), layers_.end());
  for (RenderLayer* layer : orderedLayers_) layer->Arrange();
}

void RenderSystem::OnRender() {
  drawList_->ResetStats();
  stats_ = {};
  const bool draw = drawMode_ == DrawMode::EveryFrame || (drawMode_ == DrawMode::WhenAsked && asked_);
  asked_ = false;
  if (!draw) {
    ArrangeLayers();
    return;
  }
  drawingOnCanvas_ = BeginCanvas();
  Camera* camera = MainCamera();
  RenderContext context{*this,  *drawList_, *sprites_, *glyphs_, *atlas_, Projection::Of(camera, width_, height_),
                        width_, height_};
  drawList_->Begin(width_, height_, DrawList::ToSdl(camera != nullptr ? camera->BackgroundColor() : clearColor_));
  DrawWorldSprites(context);
  OrderLayers();
  // A layer drawn may add or remove layers; this frame draws the ones it started with.
  for (RenderLayer* layer : orderedLayers_) layer->Draw(context);
  stats_.drawn = true;
  // The bars lie outside what the draw list compares, so a new viewport or bar colour sends the frame too.
  const bool barsKept = viewport_ == sentViewport_ && barColor_ == sentBarColor_;
  const bool drawnOutside = drawList_->SentSinceBegin();
  // A target that keeps its pixels (the headless surface, or the window's kept picture) needs only what changed
  // drawn again; the window's back buffer holds nothing certain after a present.
  const bool keepsPixels = !windowOutput_ || drawingOnCanvas_;
  SDL_Rect changed{};
  if (renderer_ != nullptr && !drawnOutside && barsKept && drawList_->SameAsLastSent()) {
    drawList_->Discard();
    stats_.kept = true;
  } else if (renderer_ != nullptr && !drawnOutside && barsKept && keepsPixels && drawList_->ChangedArea(changed)) {
    const int64_t now = windowOutput_ ? NowMicros() : 0;
    const bool small = 2 * static_cast<int64_t>(changed.w) * changed.h < static_cast<int64_t>(width_) * height_;
    if (windowOutput_ && small && changed.w > 0 &&
        static_cast<double>(now - lastSendMicros_) < partialSendInterval_ * 1e6) {
      // Put off: the picture last sent stays the one compared with, so the next frame sends every change.
      drawList_->Discard();
      stats_.kept = true;
      stats_.deferred = true;
    } else if (changed.w > 0 && changed.h > 0) {
      lastSendMicros_ = now;
      ApplyViewport();
      drawList_->FlushArea(changed);
      stats_.partial = true;
      stats_.sentPixels = changed.w * changed.h;
    } else {
      // Only things off the screen moved: the picture is the same.
      drawList_->Discard();
      stats_.kept = true;
    }
  } else {
    drawList_->Flush();
    if (windowOutput_) lastSendMicros_ = NowMicros();
    stats_.sentPixels = width_ * height_;
    // A layer that drew on the renderer itself left a picture the draw list cannot compare the next frame with.
    if (drawnOutside) drawList_->ForgetLastSent();
  }
  if (drawingOnCanvas_) {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!stats_.kept) ComposeCanvas();
    drawingOnCanvas_ = false;
  }
  stats_.drawCalls = drawList_->DrawCalls();
  stats_.quads = drawList_->Quads();
}

bool RenderSystem::BeginCanvas() {
  if (!windowOutput_ || canvasFailed_) return false;
  if (canvas_ == nullptr || canvasWidth_ != width_ || canvasHeight_ != height_) {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    canvasWidth_ = width_;
    canvasHeight_ = height_;
    drawList_->ForgetLastSent();
    if (canvas_ == nullptr) {
      // A renderer without target textures draws the window directly and whole, as before; asked again after
      // the next resize or invalidation.
      canvasFailed_ = true;
      return false;
    }
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    // Copied one to one into the window: the nearest texel is exact, and a software driver samples one, not four.
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(renderer_, canvas_) != 0) {
    drawList_->ForgetLastSent();
    return false;
  }
  return true;
}

void RenderSystem::ComposeCanvas() {
  SDL_RenderSetViewport(renderer_, nullptr);
  const bool bars = viewport_.width > 0 && viewport_.height > 0;
  if (bars) {
    const SDL_Color bar = DrawList::ToSdl(barColor_);
    SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(renderer_);
  }
  const SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderCopy(renderer_, canvas_, nullptr, bars ? &area : nullptr);
  // Screenshots read the window's picture through the viewport, as drawn directly.
  if (bars) SDL_RenderSetViewport(renderer_, &area);
}

void RenderSystem::ApplyViewport() {
  if (drawingOnCanvas_ || viewport_.width <= 0 || viewport_.height <= 0) {
    SDL_RenderSetViewport(renderer_, nullptr);
    return;
  }
  const SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetViewport(renderer_, &area);
}

void RenderSystem::ClearBars() {
  sentViewport_ = viewport_;
  sentBarColor_ = barColor_;
  SDL_RenderSetViewport(renderer_, nullptr);
  // The kept picture is the game's alone; the bars go round it when it is put in the window.
  if (drawingOnCanvas_) return;
  if (viewport_.width <= 0 || viewport_.height <= 0) return;
  // Clearing ignores the viewport, so the bars get the whole output and the game's picture is drawn over it.
  const SDL_Color bar = DrawList::ToSdl(barColor_);
  SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetViewport(renderer_, &area);
}

void RenderSystem::DrawWorldSprites(RenderContext& context) {
  const Projection& view = context.projection;
  // Two passes: the first fetches regions and builds sort keys, the second projects and records in
  // sorted order. Fetching can change the atlas, so nothing is recorded until it is finished.
  items_.clear();
  uint32_t sequence = 0;
  for (SpriteRenderer* renderer : spriteList_) {
    const Sprite* sprite = renderer->GetSprite();
    if (sprite == nullptr || renderer->color_.a <= 0) continue;
    if (renderer->layerIndex_ < 0) renderer->layerIndex_ = SortingLayerIndex(renderer->sortingLayer_);
    const float scale = view.rasterPixelsPerUnit / sprite->PixelsPerUnit();
    if (renderer->cachedSpriteId_ != sprite->Id() || renderer->cachedGeneration_ != atlas_->Generation() ||
        renderer->cachedScale_ != scale) {
      renderer->cachedRegion_ = sprites_->Get(*sprite, scale);
      renderer->cachedSpriteId_ = sprite->Id();
      renderer->cachedGeneration_ = atlas_->Generation();
      renderer->cachedScale_ = scale;
    }
    const AtlasRegion& region = renderer->cachedRegion_;
    if (!region.Valid()) continue;
    // From the top bits down: sorting layer (16), order (32), atlas page (16). Flipping the sign
    // bit makes signed orders compare correctly as unsigned: -1 becomes 0x7FFFFFFF and 0 becomes
    // 0x80000000. The page comes last, so it groups sprites by texture only within one layer and
    // order; the sequence then settles ties, since std::sort is not stable.
    const uint64_t key = (static_cast<uint64_t>(renderer->layerIndex_ & 0xFFFF) << 48) |
                         (static_cast<uint64_t>(static_cast<uint32_t>(renderer->sortingOrder_) ^ 0x80000000u) << 16) |
                         static_cast<uint64_t>(region.page & 0xFFFF);
    items_.push_back({key, sequence++, renderer, region});
  }
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.key != b.key ? a.key < b.key : a.sequence < b.sequence; });

  const uint32_t generation = atlas_->Generation();
  const float width = static_cast<float>(context.width);
  const float height = static_cast<float>(context.height);
  for (const Item& item : items_) {
    // If the atlas generation changed during the first pass, regions fetched before the change no
    // longer match the atlas. Those sprites miss this frame and are fetched again in the next.
    if (item.region.page >= atlas_->PageCount() || generation != item.sprite->cachedGeneration_) continue;
    SpriteRenderer* renderer = item.sprite;
    const Sprite& sprite = *renderer->GetSprite();
    const GameObject& object = renderer->Object();
    Affine world = Affine::Local(object.GetTransform());
    float z = object.GetTransform().LocalPosition().z;
    // Parents are applied on the left, from the nearest up to the root. Depth is a plain sum of
    // local z values, untouched by parent scale or rotation: 2 above 1 gives 3.
    for (const GameObject* at = object.Parent(); at != nullptr; at = at->Parent()) {
      world = Affine::Compose(Affine::Local(at->GetTransform()), world);
      z += at->GetTransform().LocalPosition().z;
    }
    const float ppu = view.PixelsPerUnit(z);
    if (ppu <= 0) continue;
    const Vec2 size = sprite.UnitSize();
    const Vec2 pivot = sprite.Pivot();
    // The pivot is a fraction of the size and lands on the local origin: a 2 by 1 sprite with
    // pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5).
    const Vec2 low{-pivot.x * size.x, -pivot.y * size.y};
    const Vec2 high{low.x + size.x, low.y + size.y};
    // The order is top left, top right, bottom right, bottom left, and must match that of the
    // texture coordinates below.
    SDL_FPoint corners[4] = {
        view.ToPixel(world.Apply({low.x, high.y}), ppu), view.ToPixel(world.Apply({high.x, high.y}), ppu),
        view.ToPixel(world.Apply({high.x, low.y}), ppu), view.ToPixel(world.Apply({low.x, low.y}), ppu)};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const auto& corner : corners) {
      minX = std::min(minX, corner.x);
      maxX = std::max(maxX, corner.x);
      minY = std::min(minY, corner.y);
      maxY = std::max(maxY, corner.y);
    }
    // The test uses the box around the corners, so a rotated sprite just off screen may still be
    // recorded, but one that reaches the screen is not dropped.
    if (maxX < 0 || maxY < 0 || minX > width || minY > height) continue;
    const AtlasRegion& region = item.region;
    float u0 = region.u0, u1 = region.u1, v0 = region.v0, v1 = region.v1;
    // Swapping texture coordinates mirrors the picture inside its own rectangle; the corners, and
    // so the pivot, stay put.
    if (renderer->flipX_) std::swap(u0, u1);
    if (renderer->flipY_) std::swap(v0, v1);
    const SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    drawList_->Quad(region, corners, uvs, DrawList::ToSdl(renderer->color_));
    ++stats_.sprites;
  }
}

}  // namespace runtime
