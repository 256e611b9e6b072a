// Animator cost per frame for 1,000 animated objects showing their frames through sprite renderers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "runtime/anim/animator.h"
#include "runtime/anim/animator_system.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/render/sprite_renderer.h"

namespace {

// Measures what a frame costs when many animators run the same small state machine. Clip and
// GooseController build the data, and the benchmark gives that one controller to every object it
// creates. Its drive step changes parameters on some animators at staggered times and then runs
// one engine frame. Untimed frames come first, and heap allocations are counted from their end, so
// set-up work stays out of both figures.
runtime::AnimationClipData Clip(const std::string& name, int32_t frames, float frameRate, bool loop) {
  runtime::AnimationClipData clip;
  for (int32_t i = 0; i < frames; ++i)
    clip.frames.push_back({"sprites/" + name + "_" + std::to_string(i) + ".svg", nullptr});
  clip.frameRate = frameRate;
  clip.loop = loop;
  return clip;
}

// A goose's animator: idle, walk and sit loops on two bools, a hit on a trigger that returns by exit time.
std::shared_ptr<runtime::AnimatorController> GooseController() {
  using runtime::AnimatorParameterData;
  using runtime::AnimatorTransitionData;
  auto controller = std::make_shared<runtime::AnimatorController>();
  controller->parameters = {{"Move", AnimatorParameterData::Kind::Bool, false},
                            {"Sit", AnimatorParameterData::Kind::Bool, false},
                            {"Hit", AnimatorParameterData::Kind::Trigger, false}};
  // Transitions wait on their conditions unless exit is passed; the one out of Goose_Hit passes it
  // with no conditions, so exit time alone ends the hit.
  auto to = [](const char* state, std::vector<runtime::AnimatorConditionData> conditions, bool exit = false) {
    AnimatorTransitionData transition;
    transition.to = state;
    transition.conditions = std::move(conditions);
    transition.hasExitTime = exit;
    return transition;
  };
  runtime::AnimatorStateData idle{"Goose_Idle",
                                  Clip("goose_idle", 4, 8, true),
                                  1,
                                  {to("Goose_Walk", {{"Move", true}}), to("Goose_Sit", {{"Sit", true}})}};
  runtime::AnimatorStateData walk{
      "Goose_Walk", Clip("goose_walk", 6, 12, true), 1, {to("Goose_Idle", {{"Move", false}})}};
  runtime::AnimatorStateData sit{"Goose_Sit", Clip("goose_sit", 2, 4, true), 1, {to("Goose_Idle", {{"Sit", false}})}};
  runtime::AnimatorStateData hit{"Goose_Hit", Clip("goose_hit", 3, 15, false), 1, {to("Goose_Idle", {}, true)}};
  controller->states = {idle, walk, sit, hit};
  // Leaving from any state spares idle, walk and sit a hit transition each.
  controller->anyStateTransitions = {to("Goose_Hit", {{"Hit", true}})};
  return controller;
}

// range(1): 1 shows frames through sprite renderers, 0 through a frame sink (the state machine alone).
void BM_AnimatorFrame(benchmark::State& state) {
  const bool renderers = state.range(1) != 0;
  runtime::Engine engine;
  engine.AddSystem(std::make_unique<runtime::AnimatorSystem>());
  const int count = static_cast<int>(state.range(0));
  auto controller = GooseController();
  std::vector<runtime::Animator*> animators;
  int64_t shown = 0;
  for (int i = 0; i < count; ++i) {
    // Created inactive and switched on below, once the renderer or sink and the controller are in
    // place, so no animator starts half set up.
    runtime::GameObject* goose = engine.CreateObject("Goose", nullptr, false);
    if (renderers) goose->AddComponent<runtime::SpriteRenderer>();
    auto* animator = goose->AddComponent<runtime::Animator>();
    animator->SetController(controller, "animators/Goose.json");
    if (!renderers) animator->SetFrameSink([&shown](const runtime::AssetRef<runtime::Sprite>&, int32_t) { ++shown; });
    goose->SetActive(true);
    animators.push_back(animator);
  }
  int64_t frame = 0;
  auto drive = [&] {
    // The geese walk, stop and get hit at staggered times, as on the field.
    for (int i = 0; i < count; i += 7) {
      runtime::Animator* animator = animators[static_cast<size_t>(i)];
      // With i stepping by 7, 143 of 1,000 animators are driven and the others get no parameter
      // changes. Animator 7 stops walking at frame 53, is hit at frame 93 and starts walking at
      // frame 143, where (143 + 7) % 150 is 0.
      const int64_t phase = (frame + i) % 150;
      if (phase == 0) animator->SetBool("Move", true);
      if (phase == 60) animator->SetBool("Move", false);
      if (phase == 100) animator->SetTrigger("Hit");
    }
    engine.Frame(20000);
    ++frame;
  };
  // 200 frames exceed the 150-frame cycle, so each driven animator has met all three changes
  // before the allocation count is read.
  for (int i = 0; i < 200; ++i) drive();
  const int64_t before = fairway_bench::HeapAllocations();
  for (auto _ : state) drive();
  // A rate inverted gives the time per animator per frame, since the count is animators times
  // iterations.
  state.counters["ns_per_animator"] = benchmark::Counter(static_cast<double>(count) * state.iterations(),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_frame"] =
      static_cast<double>(fairway_bench::HeapAllocations() - before) / state.iterations();
  benchmark::DoNotOptimize(shown);
}
// The same 1,000 animators with and without renderers; the difference is what showing the frames
// adds.
BENCHMARK(BM_AnimatorFrame)->Args({1000, 1})->Args({1000, 0})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
