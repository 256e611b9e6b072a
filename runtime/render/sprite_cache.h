// Rasterised sprites in the atlas, one per sprite and size bucket, drawn again only when the atlas is cleared.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "runtime/render/atlas.h"
#include "runtime/render/sprite.h"

namespace runtime {

class SpriteCache {
 public:
  explicit SpriteCache(Atlas& atlas) : atlas_(atlas) {}

  // The scale at which a sprite is drawn, rounded up to a bucket (quarter octaves), so tweens and zooms
  // that change the drawn size a little reuse one raster.
  static float BucketScale(float scale);

  // The sprite rasterised at about `scale` times its natural pixel size. Bitmaps ignore the scale.
  const AtlasRegion& Get(const Sprite& sprite, float scale);
  void Clear() { regions_.clear(); }
  size_t Size() const { return regions_.size(); }

 private:
  Atlas& atlas_;
  std::unordered_map<uint64_t, AtlasRegion> regions_;
  uint32_t generation_ = 0;
};

}  // namespace runtime
