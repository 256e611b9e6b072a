// A headless engine with a render system drawing into a 540 x 960 surface through SDL's software renderer.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/core/engine.h"
#include "runtime/render/render_system.h"

namespace runtime::testing {

class RenderFixture {
 public:
  explicit RenderFixture(int32_t width = 540, int32_t height = 960) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    engine_ = std::make_unique<Engine>();
    system_ = engine_->AddSystem(std::make_unique<RenderSystem>(renderer_, width, height));
  }
  ~RenderFixture() {
    engine_.reset();  // objects and systems go before the renderer they draw with
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  RenderFixture(const RenderFixture&) = delete;
  RenderFixture& operator=(const RenderFixture&) = delete;

  Engine& GetEngine() { return *engine_; }
  RenderSystem& System() { return *system_; }
  SDL_Surface* Surface() { return surface_; }

  // Pixel at (x, y) with y from the top, as a screenshot shows it.
  uint32_t PixelAt(int32_t x, int32_t y) const {
    return static_cast<const uint32_t*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
  }
  static uint8_t Red(uint32_t argb) { return static_cast<uint8_t>(argb >> 16); }
  static uint8_t Green(uint32_t argb) { return static_cast<uint8_t>(argb >> 8); }
  static uint8_t Blue(uint32_t argb) { return static_cast<uint8_t>(argb); }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Engine> engine_;
  RenderSystem* system_ = nullptr;
};

}  // namespace runtime::testing
