// What a feed's page costs the frame that loads it: the check, litehtml's parse and layout, and one drawing.
// Hostile pages (thousands of nested blocks or table cells) must cost no more than 2 ms over a frame without a
// page; the largest page the check lets through is measured too.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/sdk/web_page_limits.h"
#include "runtime/sdk/web_view.h"

namespace {

std::string Repeat(const std::string& part, int32_t times) {
  std::string out;
  for (int32_t i = 0; i < times; ++i) out += part;
  return out;
}

const std::string kBanner =
    "<div style='background:#ffd600;color:#1d3b2a;font-weight:bold;text-align:center;height:50px;"
    "line-height:50px'><a href='https://example.com/'>Fairway Frenzy: house banner</a></div>";

std::string Page(int64_t which) {
  switch (which) {
    case 0:
      return kBanner;
    case 1:
      return Repeat("<div>", 12000) + "x" + Repeat("</div>", 12000);
    case 2:
      return Repeat("<table><tr><td>", 3500) + "x";
    case 3:
      return std::string(runtime::WebPageLimits::kMaxBytes + 1, 'x');
    case 4: {
      // As much as the check lets through: nesting to the depth cap, repeated up to the element cap.
      const int32_t depth = runtime::WebPageLimits::kMaxDepth - 3;  // html and body come first
      const std::string chain = Repeat("<div style='padding:1px;float:left'>", depth) + "x" + Repeat("</div>", depth);
      return Repeat(chain, (runtime::WebPageLimits::kMaxElements - 3) / depth);
    }
    default: {
      // One table, cells up to the element cap (tbody is added by the parser).
      return "<table><tr>" + Repeat("<td>cell</td>", runtime::WebPageLimits::kMaxElements - 8) + "</tr></table>";
    }
  }
}

const char* const kNames[] = {"house banner",
                              "12,000 nested blocks",
                              "3,500 nested table cells",
                              "over 256 KB",
                              "largest page let through (nesting)",
                              "largest page let through (tables)"};

void BM_LoadPage(benchmark::State& state) {
  const std::string page = Page(state.range(0));
  runtime::WebView view(nullptr, [](const std::string&) { return true; });
  view.SetFrame({0, 0, 320, 50}, 1.0f);
  view.Show();
  bool loaded = false;
  for (auto _ : state) {
    loaded = view.LoadHtml(page, "");
    benchmark::DoNotOptimize(view.Render());
  }
  state.SetLabel(std::string(kNames[state.range(0)]) + (loaded ? ", laid out" : ", refused"));
}
BENCHMARK(BM_LoadPage)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// A frame of a view that holds the banner already: what a frame without a page arriving costs the view.
void BM_FrameWithoutAPage(benchmark::State& state) {
  runtime::WebView view(nullptr, [](const std::string&) { return true; });
  view.SetFrame({0, 0, 320, 50}, 1.0f);
  view.Show();
  (void)view.LoadHtml(kBanner, "");
  for (auto _ : state) {
    view.Update();
    benchmark::DoNotOptimize(view.Render());
  }
}
BENCHMARK(BM_FrameWithoutAPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
