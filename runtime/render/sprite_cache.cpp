// Size buckets and the raster cache of sprites.
#include "runtime/render/sprite_cache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {
// Turns a sprite and a wanted scale into a region of the shared atlas, rasterising on a miss and
// answering later requests from a map. An SVG's scale is first snapped to a bucket, and sprite id
// and bucket number form the key. Regions hold for one atlas generation, so Get empties the map
// when that number has moved.
constexpr float kMinScale = 1.0f / 64.0f;
constexpr float kMaxScale = 16.0f;
// Longest side of one raster, so a huge scale never asks for a giant texture.
constexpr float kMaxPixels = 2048.0f;
}  // namespace

float SpriteCache::BucketScale(float scale) {
  if (!(scale > kMinScale)) return kMinScale;
  scale = std::min(scale, kMaxScale);
  // The small slack keeps rounding error from lifting an exact step to the next; 1.1 gives 0.55,
  // rounds up to 1 and returns about 1.19.
  const float steps = std::ceil(std::log2(scale) * 4.0f - 1e-4f);
  return std::exp2(steps / 4.0f);
}

const AtlasRegion& SpriteCache::Get(const Sprite& sprite, float scale) {
  if (generation_ != atlas_.Generation()) {
    regions_.clear();
    generation_ = atlas_.Generation();
  }
  int32_t bucket = 0;
  if (sprite.GetKind() == Sprite::Kind::Svg) {
    const float longest = std::max(sprite.PixelSize().x, sprite.PixelSize().y);
    scale = std::min(BucketScale(scale), kMaxPixels / std::max(longest, 1.0f));
    bucket = static_cast<int32_t>(std::lround(std::log2(scale) * 4.0f)) + 1000;
  }
  const uint64_t key = (static_cast<uint64_t>(sprite.Id()) << 16) | static_cast<uint64_t>(bucket & 0xFFFF);
  auto found = regions_.find(key);
  if (found != regions_.end()) return found->second;
  const int32_t width = static_cast<int32_t>(std::ceil(sprite.PixelSize().x * scale));
  const int32_t height = static_cast<int32_t>(std::ceil(sprite.PixelSize().y * scale));
  SDL_Surface* surface = sprite.Rasterize(width, height);
  AtlasRegion region;
  if (surface != nullptr) {
    atlas_.Add(surface, region);
    SDL_FreeSurface(surface);
  }
  // A failed raster is stored too, as a default region, so it is not retried until the map is
  // cleared.
  return regions_.emplace(key, region).first->second;
}

}  // namespace runtime
