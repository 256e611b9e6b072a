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

  const Sprite* GetSprite() const { return _sprite.Get(); }
  const AssetRef<Sprite>& SpriteRef() const { return _sprite; }
  // By reference: an animator sets a frame every tick, and copying the path each time would allocate.
  void SetSprite(const AssetRef<Sprite>& sprite) {
    if (_sprite.asset == sprite.asset && _sprite.path == sprite.path) return;
    _sprite = sprite;
  }
  void SetSprite(AssetRef<Sprite>&& sprite) { _sprite = std::move(sprite); }
  // Loads by asset path; a missing file gives the placeholder (and one logged error).
  void SetSpritePath(std::string path);

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }
  bool FlipX() const { return _flipX; }
  bool FlipY() const { return _flipY; }
  void SetFlipX(bool flip) { _flipX = flip; }
  void SetFlipY(bool flip) { _flipY = flip; }
  const std::string& SortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(std::string layer) { _sortingLayer = std::move(layer); layerIndex_ = -1; }
  int32_t SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int32_t order) { _sortingOrder = order; }
  // Size in world units before the transform's scale.
  Vec2 Size() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AssetRef<Sprite> _sprite;
  Color _color = Color::White();
  bool _flipX = false;
  bool _flipY = false;
  std::string _sortingLayer = "Default";
  int32_t _sortingOrder = 0;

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
