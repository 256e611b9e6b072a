// Layout of 1,000 UI rectangles: a column of rows under layout groups and fitters, re-laid out each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/canvas.h"
#include "runtime/ui/content_size_fitter.h"
#include "runtime/ui/horizontal_layout_group.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/vertical_layout_group.h"

namespace {

using namespace runtime;

// Builds a canvas holding one column of rows of cells, then times the layout pass alone while one
// cell at a time changes width. The cells have fixed sizes, and the layout groups and fitters work
// out the rows and the column from them.
void BM_LayoutOfRectangles(benchmark::State& state) {
  auto engine = std::make_unique<Engine>();
  engine->AddSystem(std::make_unique<RenderSystem>(nullptr, 540, 960));
  GameObject* canvasObject = engine->CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  auto* canvas = canvasObject->AddComponent<Canvas>();
  GameObject* column = engine->CreateObject("Column", canvasObject);
  column->AddComponent<RectTransform>();
  column->AddComponent<VerticalLayoutGroup>()->SetSpacing(4);
  auto* fitter = column->AddComponent<ContentSizeFitter>();
  // Rows fit their content as well, so a wider cell can widen its row and, through it, the column.
  fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
  // 1,000 rectangles: 1 column, 99 rows and 900 cells (plus the canvas).
  std::vector<RectTransform*> cells;
  // Starts at 2 for the canvas and column. A full row adds ten, so 99 of them reach 992, and a
  // last row with seven cells makes 1,000.
  int32_t count = 2;
  while (count < state.range(0)) {
    GameObject* row = engine->CreateObject("Row", column);
    row->AddComponent<RectTransform>();
    row->AddComponent<HorizontalLayoutGroup>()->SetSpacing(2);
    auto* rowFitter = row->AddComponent<ContentSizeFitter>();
    rowFitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    rowFitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    ++count;
    // Testing the count here too stops a row partway once the total is reached.
    for (int32_t i = 0; i < 9 && count < state.range(0); ++i, ++count) {
      GameObject* cell = engine->CreateObject("Cell", row);
      auto* rect = cell->AddComponent<RectTransform>();
      rect->SetSizeDelta({40, 20});
      cells.push_back(rect);
    }
  }
  int64_t frame = 0;
  for (auto _ : state) {
    // One cell grows each frame, so every frame lays out something new.
    cells[frame % cells.size()]->SetSizeDelta({40.0f + static_cast<float>(frame % 7), 20});
    canvas->RunLayout();
    ++frame;
  }
  state.counters["rectangles"] = count;
  engine.reset();
}
BENCHMARK(BM_LayoutOfRectangles)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
