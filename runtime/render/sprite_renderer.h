// Draws a sprite at its object's place in the world, tinted, flipped and sorted by layer and order.
#pragma once

#include <string>

#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/render/atlas.h"
#include "runtime/render/sprite.h"

namespace runtime {

class SpriteRenderer : public Component {
 public:
  static void Describe(TypeBuilder<SpriteRenderer>& type);

  const Sprite* GetSprite() const { return sprite_.Get(); }
  const AssetRef<Sprite>& SpriteRef() const { return sprite_; }
  // By reference: an animator sets a frame every tick, and copying the path each time would allocate.
  void SetSprite(const AssetRef<Sprite>& sprite) {
    if (sprite_.asset == sprite.asset && sprite_.path == sprite.path) return;
    sprite_ = sprite;
  }
  void SetSprite(AssetRef<Sprite>&& sprite) { sprite_ = std::move(sprite); }
  // Loads by asset path; a missing file gives the placeholder (and one logged error).
  void SetSpritePath(std::string path);

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool FlipX() const { return flipX_; }
  bool FlipY() const { return flipY_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  const std::string& SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string layer) {
    sortingLayer_ = std::move(layer);
    layerIndex_ = -1;
  }
  int32_t SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
  // Size in world units before the transform's scale.
  Vec2 Size() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AssetRef<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  std::string sortingLayer_ = "Default";
  int32_t sortingOrder_ = 0;

  friend class RenderSystem;
  template <class>
  friend class SlotList;
  int32_t slot_ = -1;
  int32_t layerIndex_ = -1;
  // The raster last used, so a steady frame looks nothing up.
  AtlasRegion cachedRegion_;
  uint32_t cachedSpriteId_ = 0;
  uint32_t cachedGeneration_ = 0;
  float cachedScale_ = 0;
};

}  // namespace runtime
