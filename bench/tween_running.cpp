// Stepping 10,000 running tweens per frame: moves of transforms and free values, some in sequences.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/tween/tween_system.h"
#include "runtime/tween/tweens.h"

namespace {

using namespace runtime;

// Builds a mixed load of looping tweens, then times the tween system's step alone. Each four
// counts make one value tween, one mover and one sequence of two scales, so 10,000 gives 2,500 of
// each kind.
void BM_RunningTweens(benchmark::State& state) {
  auto engine = std::make_unique<Engine>();
  auto* tweens = engine->AddSystem(std::make_unique<TweenSystem>());
  const int32_t count = static_cast<int32_t>(state.range(0));
  // Sized once and not resized, because the tweens keep pointers to its elements.
  std::vector<float> values(static_cast<size_t>(count), 0.0f);
  for (int32_t i = 0; i < count; ++i) {
    if (i % 4 == 0) {
      float* value = &values[i];
      // Durations vary with the index, 1.4 for i = 4 and 1.8 for i = 8, so the tweens do not all
      // turn together.
      Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 1.0f + (i % 10) * 0.1f)
          .SetLoops(-1, Tween::LoopType::Yoyo)
          .SetEase(Tween::Ease::InOutSine);
    } else if (i % 4 == 1) {
      GameObject* object = engine->CreateObject("Mover");
      Tweens::MoveLocal(*object, {5, 3, 0}, 2.0f).SetLoops(-1, Tween::LoopType::Yoyo);
    } else {
      GameObject* object = engine->CreateObject("Pulse");
      Sequence sequence = Tweens::NewSequence();
      sequence.Append(Tweens::Scale(*object, {1.1f, 1.1f, 1}, 0.4f).SetEase(Tween::Ease::OutSine))
          .Append(Tweens::Scale(*object, {1, 1, 1}, 0.4f).SetEase(Tween::Ease::OutSine))
          .AppendInterval(0.2f);
      sequence.SetLoops(-1);
      ++i;  // a sequence drives two tweens
    }
  }
  engine->Frame(16667);
  for (auto _ : state) tweens->OnTweens();
  state.counters["active"] = tweens->ActiveCount();
  // Destroys the tweens before the values they point to; left to scope exit, the vector would go
  // first.
  engine.reset();
}
BENCHMARK(BM_RunningTweens)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
