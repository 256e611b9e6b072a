// Frame dispatch cost: per-frame callbacks of many components, and many live routines that only wait.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "runtime/core/engine.h"

namespace {

class Ticker : public runtime::Component {
 public:
  // The increment costs next to nothing, so the measured time is almost all the engine's dispatch
  // to the Update override.
  Ticker() { UsePhases(PhaseFlags::Update); }
  int64_t ticks = 0;

 protected:
  void Update() override { ++ticks; }
};

class Sleeper : public runtime::Component {
 public:
  runtime::Routine Wait() {
    // One wait spans 50,000 frames of 20 ms, so this routine is pending on nearly every frame. The
    // endless loop keeps it alive, so the number of routines does not shrink during the run.
    for (;;) co_await runtime::WaitSeconds{1000.0};
  }
  runtime::Routine Spin() {
    // The opposite case: the routine suspends again at once and is due on the following frame.
    for (;;) co_await runtime::NextFrame{};
  }
};

void BM_ComponentUpdate(benchmark::State& state) {
  runtime::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.CreateObject("T")->AddComponent<Ticker>();
  // This frame runs before the allocation count is read, so first-frame work enters neither the
  // time nor the allocations.
  engine.Frame(20000);
  int64_t before = fairway_bench::HeapAllocations();
  for (auto _ : state) engine.Frame(20000);
  // Rate with invert gives elapsed seconds divided by component updates. A 50 us frame over 10000
  // components gives 5e-9, that is 5 ns each.
  state.counters["ns_per_component"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(fairway_bench::HeapAllocations() - before) / state.iterations();
}
BENCHMARK(BM_ComponentUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_WaitingRoutines(benchmark::State& state) {
  runtime::Engine engine;
  const int count = static_cast<int>(state.range(0));
  auto* owner = engine.CreateObject("S")->AddComponent<Sleeper>();
  for (int i = 0; i < count; ++i) {
    // Even indices wait and odd ones spin, so 10000 routines split into 5000 of each. The time per
    // routine below is therefore an average over both kinds, not the price of either.
    if (i % 2 == 0) {
      owner->StartRoutine(owner->Wait());
    } else {
      owner->StartRoutine(owner->Spin());
    }
  }
  engine.Frame(20000);
  int64_t before = fairway_bench::HeapAllocations();
  for (auto _ : state) engine.Frame(20000);
  state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(fairway_bench::HeapAllocations() - before) / state.iterations();
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
