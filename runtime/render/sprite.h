// A picture that renderers draw: the source of an SVG or PNG file, its natural size and its pivot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/core/asset_ref.h"
#include "runtime/core/math_types.h"

struct SDL_Surface;

namespace runtime {

class Sprite {
 public:
  enum class Kind : int32_t { Svg, Bitmap, Placeholder };

  static constexpr float kDefaultPixelsPerUnit = 100;

  // Parses an SVG document; a failure says why SDL_image cannot read it.
  static ResultOf<std::shared_ptr<Sprite>> FromSvg(std::string name, std::string source);
  // Decodes PNG (or any format SDL_image reads) bytes.
  static ResultOf<std::shared_ptr<Sprite>> FromImageBytes(std::string name, const std::string& bytes);
  // The magenta-and-black checker drawn in place of a sprite that failed to load.
  static std::shared_ptr<const Sprite> Placeholder(std::string name);

  ~Sprite();
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  const std::string& Name() const { return name_; }
  Kind GetKind() const { return kind_; }
  bool IsPlaceholder() const { return kind_ == Kind::Placeholder; }
  // Size in pixels at which the file was drawn (an SVG's own width and height).
  Vec2 PixelSize() const { return pixelSize_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Vec2 UnitSize() const { return pixelSize_ / pixelsPerUnit_; }
  Vec2 Pivot() const { return pivot_; }
  // Unique per loaded sprite, for raster caches.
  uint32_t Id() const { return id_; }

  // A new ARGB8888 surface of the picture drawn at about the asked size (SVGs keep their aspect ratio,
  // bitmaps come at their own size); the caller frees it. Null when drawing fails.
  SDL_Surface* Rasterize(int32_t width, int32_t height) const;

 private:
  Sprite(std::string name, Kind kind);

  std::string name_;
  Kind kind_;
  std::string svgSource_;
  SDL_Surface* bitmap_ = nullptr;  // ARGB8888, for bitmaps and the placeholder
  Vec2 pixelSize_;
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  Vec2 pivot_{0.5f, 0.5f};
  uint32_t id_;
};

// Scene fields name sprite files ("sprites/ball.svg"); a missing or broken file logs one error naming it
// and gives the placeholder, so a scene still loads and the gap is visible.
template <>
struct AssetLoader<Sprite> {
  static ResultOf<std::shared_ptr<const Sprite>> Load(const std::string& path);
};

}  // namespace runtime
