// Sprite sources and their rasterisation through SDL_image.
#include "runtime/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>

#include "runtime/core/log.h"

namespace runtime {
namespace {

// Loads pictures from SVG source or image bytes and hands out ARGB8888 surfaces of them.
// AssetLoader reads the file and picks a factory by its suffix; a failure there becomes a
// checkered placeholder. An SVG sprite keeps its source and is drawn anew at each requested size,
// while the other kinds keep one decoded surface, which the sprite owns and frees. Every sprite
// takes its id from an atomic counter, so sprites may be created on several threads.
uint32_t NextSpriteId() {
  static std::atomic<uint32_t> next{1};
  return next.fetch_add(1);
}

// Takes over the surface passed in: it comes back as it is or is freed after conversion. A failed
// conversion gives null.
SDL_Surface* ToArgb(SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return converted;
}

bool EndsWith(const std::string& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

Sprite::Sprite(std::string name, Kind kind) : name_(std::move(name)), kind_(kind), id_(NextSpriteId()) {}

Sprite::~Sprite() {
  if (bitmap_ != nullptr) SDL_FreeSurface(bitmap_);
}

ResultOf<std::shared_ptr<Sprite>> Sprite::FromSvg(std::string name, std::string source) {
  SDL_RWops* rw = SDL_RWFromConstMem(source.data(), static_cast<int>(source.size()));
  // This first drawing only proves that the source can be read and yields its natural size. It is
  // freed below, and Rasterize works from the stored source.
  SDL_Surface* natural = rw != nullptr ? IMG_LoadSVG_RW(rw) : nullptr;
  // IMG_LoadSVG_RW leaves the stream open, so it is closed here. The stream reads the string in
  // place, so the source may be moved only after this.
  if (rw != nullptr) SDL_RWclose(rw);
  if (natural == nullptr || natural->w <= 0 || natural->h <= 0) {
    Result failed = Result::Fail(fmt::format("{}: not a readable SVG ({})", name, SDL_GetError()));
    if (natural != nullptr) SDL_FreeSurface(natural);
    return failed;
  }
  auto sprite = std::shared_ptr<Sprite>(new Sprite(std::move(name), Kind::Svg));
  sprite->pixelSize_ = {static_cast<float>(natural->w), static_cast<float>(natural->h)};
  sprite->svgSource_ = std::move(source);
  SDL_FreeSurface(natural);
  return sprite;
}

ResultOf<std::shared_ptr<Sprite>> Sprite::FromImageBytes(std::string name, const std::string& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close the stream itself, even on failure, so closing it here would
  // free it twice.
  SDL_Surface* surface = rw != nullptr ? ToArgb(IMG_Load_RW(rw, 1)) : nullptr;
  if (surface == nullptr || surface->w <= 0 || surface->h <= 0) {
    Result failed = Result::Fail(fmt::format("{}: not a readable image ({})", name, SDL_GetError()));
    if (surface != nullptr) SDL_FreeSurface(surface);
    return failed;
  }
  auto sprite = std::shared_ptr<Sprite>(new Sprite(std::move(name), Kind::Bitmap));
  sprite->pixelSize_ = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
  sprite->bitmap_ = surface;
  return sprite;
}

std::shared_ptr<const Sprite> Sprite::Placeholder(std::string name) {
  auto sprite = std::shared_ptr<Sprite>(new Sprite(std::move(name), Kind::Placeholder));
  constexpr int32_t kSize = 64;
  constexpr int32_t kCell = 16;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface != nullptr) {
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int32_t y = 0; y < kSize; ++y) {
      for (int32_t x = 0; x < kSize; ++x) {
        const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in pixels.
        // Cells are 16 pixels wide: pixel (20, 5) lies in cell (1, 0), whose odd sum makes it
        // black.
        pixels[y * (surface->pitch / 4) + x] = magenta ? 0xFFFF00FFu : 0xFF000000u;
      }
    }
  }
  // May be null if the surface could not be created; Rasterize then returns null, while the size
  // is still set.
  sprite->bitmap_ = surface;
  sprite->pixelSize_ = {kSize, kSize};
  return sprite;
}

SDL_Surface* Sprite::Rasterize(int32_t width, int32_t height) const {
  if (kind_ != Kind::Svg) {
    if (bitmap_ == nullptr) return nullptr;
    // Converting makes a copy even when the format already matches, so the caller can free it
    // without touching the sprite's own surface. The requested size is not used here.
    return SDL_ConvertSurfaceFormat(bitmap_, SDL_PIXELFORMAT_ARGB8888, 0);
  }
  width = std::max(width, 1);
  height = std::max(height, 1);
  SDL_RWops* rw = SDL_RWFromConstMem(svgSource_.data(), static_cast<int>(svgSource_.size()));
  if (rw == nullptr) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return ToArgb(surface);
}

ResultOf<std::shared_ptr<const Sprite>> AssetLoader<Sprite>::Load(const std::string& path) {
  ResultOf<std::shared_ptr<Sprite>> sprite;
  if (auto bytes = Assets::ReadText(path); !bytes) {
    sprite = Result::Fail(std::move(bytes.error));
  } else if (EndsWith(path, ".svg")) {
    sprite = Sprite::FromSvg(path, std::move(*bytes));
  } else {
    sprite = Sprite::FromImageBytes(path, *bytes);
  }
  if (!sprite) {
    Log::Error(fmt::format("Sprite {} could not be loaded: {}; drawing a placeholder", path, sprite.error));
    // The caller gets a successful result holding the placeholder, so the log line above is the
    // only sign of the failure.
    return Sprite::Placeholder(path);
  }
  return std::shared_ptr<const Sprite>(std::move(*sprite));
}

}  // namespace runtime
