// Frame cost and draw calls: 5,000 moving world sprites and 500 labels, drawn by the render system.
//
// Draws with SDL's software renderer into a 540 x 960 surface (the headless host's screen); with
// FAIRWAY_BENCH_WINDOW=1 and a display it draws into a hidden window with the accelerated renderer instead.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"

namespace {

using namespace runtime;

// Four different sizes and outlines, handed out in turn so that neighbouring sprites do not share
// one image.
const char* const kShapes[] = {
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><circle cx="20" cy="20" r="18" fill="#fff" stroke="#333" stroke-width="3"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="50"><ellipse cx="30" cy="25" rx="28" ry="20" fill="#f4f4f4"/><circle cx="45" cy="15" r="8" fill="#fa0"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40"><rect x="2" y="2" width="76" height="36" rx="12" fill="#3a6"/></svg>)",
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30"><polygon points="15,2 28,28 2,28" fill="#e33"/></svg>)",
};

struct Screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* surface = nullptr;

  Screen() {
    const char* wanted = std::getenv("FAIRWAY_BENCH_WINDOW");
    // The checks run left to right, so SDL's video part is started only when the variable is
    // exactly 1.
    if (wanted != nullptr && std::string(wanted) == "1" && SDL_Init(SDL_INIT_VIDEO) == 0) {
      window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
      if (window != nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    // Reached when no window was asked for and also when SDL, the window or the accelerated
    // renderer failed, so a machine without a display still runs the benchmark.
    if (renderer == nullptr) {
      surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer = SDL_CreateSoftwareRenderer(surface);
    }
  }
  ~Screen() {
    // The renderer goes first because it draws into the window or surface released after it.
    SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (surface != nullptr) SDL_FreeSurface(surface);
  }
};

void BM_MovingSpritesAndLabels(benchmark::State& state) {
  const int32_t spriteCount = static_cast<int32_t>(state.range(0));
  const int32_t labelCount = static_cast<int32_t>(state.range(1));
  // Declared before the engine because the render system holds this screen's renderer and must be
  // gone before it is destroyed.
  Screen screen;
  auto engine = std::make_unique<Engine>();
  auto* render = engine->AddSystem(std::make_unique<RenderSystem>(screen.renderer, 540, 960));
  GameObject* cameraObject = engine->CreateObject("Main Camera");
  cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();

  std::vector<AssetRef<Sprite>> shapes;
  for (const char* svg : kShapes) {
    AssetRef<Sprite> ref;
    // An SVG that fails to load leaves a null asset instead of ending the run.
    ref.asset = Sprite::FromSvg("shape.svg", svg).value_or(nullptr);
    shapes.push_back(ref);
  }
  std::vector<Transform*> moving;
  for (int32_t i = 0; i < spriteCount; ++i) {
    GameObject* object = engine->CreateObject("Sprite");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    // Shape, sorting order and tint cycle with periods 4, 3 and 7, so the combination repeats only
    // after 84 sprites. This gives the sorting and batching a varied load.
    sprite->SetSprite(shapes[i % shapes.size()]);
    sprite->SetSortingOrder(i % 3);
    sprite->SetColor({1, 1.0f - (i % 7) * 0.1f, 1, 1});
    moving.push_back(&object->GetTransform());
  }
  GameObject* canvas = engine->CreateObject("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  std::vector<Label*> labels;
  for (int32_t i = 0; i < labelCount; ++i) {
    GameObject* object = engine->CreateObject("Label", canvas);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetSizeDelta({120, 24});
    // Labels fill a grid of 4 columns and 40 rows: label 5 sits in column 1, row 1, at (-70,
    // -446). After 160 labels the grid starts over, so 500 labels overlap in layers.
    rect->SetAnchoredPosition({static_cast<float>((i % 4) * 130 - 200), static_cast<float>((i / 4) % 40 * 24 - 470)});
    auto* label = object->AddComponent<Label>();
    label->SetFontSize(18);
    // The colour tag makes the label parse markup and draw two colours. The updates in the loop
    // replace it with plain digits.
    label->SetText("Score <#FFD700FF>" + std::to_string(i) + "</color>");
    labels.push_back(label);
  }

  int64_t frame = 0;
  for (auto _ : state) {
    const float t = static_cast<float>(frame) * 0.016f;
    for (size_t i = 0; i < moving.size(); ++i) {
      const float phase = static_cast<float>(i) * 0.37f;
      // Positions are computed from the frame number instead of being accumulated, so they stay
      // within 2.5 across and 4.5 up or down however long the run is. The phase spreads the
      // sprites along the path.
      moving[i]->SetLocalPosition({std::sin(t + phase) * 2.5f, std::cos(t * 0.7f + phase * 1.3f) * 4.5f, 0});
    }
    // A tenth of the labels change each frame, as counters do.
    for (size_t i = frame % 10; i < labels.size(); i += 10) labels[i]->SetText(std::to_string(frame + i));
    engine->Frame(16667);
    // Only the window needs presenting; the software renderer's pixels end up in the surface.
    if (screen.window != nullptr) SDL_RenderPresent(screen.renderer);
    ++frame;
  }
  // These counters describe the last frame alone, not an average over the run.
  state.counters["draw_calls"] = render->LastFrame().drawCalls;
  state.counters["quads"] = render->LastFrame().quads;
  state.counters["sprites_drawn"] = render->LastFrame().sprites;
  state.counters["atlas_pages"] = render->GetAtlas().PageCount();
  state.SetLabel(screen.window != nullptr ? "window" : "software");
  // The engine is torn down while the sprites' references and the renderer still exist.
  engine.reset();
}
// Sprites alone, both together and labels alone, so the share of each can be told from the three
// results.
BENCHMARK(BM_MovingSpritesAndLabels)->Args({5000, 0})->Args({5000, 500})->Args({0, 500})->Unit(benchmark::kMillisecond);

// The cost of the render system's own work (sorting, projection, batching) with drawing left out.
void BM_SpriteBatchingOnly(benchmark::State& state) {
  auto engine = std::make_unique<Engine>();
  // The null renderer is what leaves the drawing out, so no Screen is needed here.
  auto* render = engine->AddSystem(std::make_unique<RenderSystem>(nullptr, 540, 960));
  GameObject* cameraObject = engine->CreateObject("Main Camera");
  cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  AssetRef<Sprite> ref;
  ref.asset = Sprite::FromSvg("shape.svg", kShapes[0]).value_or(nullptr);
  for (int32_t i = 0; i < state.range(0); ++i) {
    GameObject* object = engine->CreateObject("Sprite");
    // A still grid of 50 columns: sprite 123 is in column 23, row 2, at (-0.2, -4.32). With 5000
    // sprites the 100 rows reach y = 4.41.
    object->GetTransform().SetLocalPosition(
        {static_cast<float>(i % 50) * 0.1f - 2.5f, static_cast<float>(i / 50) * 0.09f - 4.5f, 0});
    object->AddComponent<SpriteRenderer>()->SetSprite(ref);
  }
  // Calling Render directly instead of Frame keeps the rest of the frame's work out of the time.
  for (auto _ : state) engine->Render();
  state.counters["draw_calls"] = render->LastFrame().drawCalls;
  engine.reset();
}
BENCHMARK(BM_SpriteBatchingOnly)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
