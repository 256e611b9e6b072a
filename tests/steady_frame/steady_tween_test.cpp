// Tweens started and played after the first few allocate nothing: a camera shake or a button punch in the
// middle of a round must not touch the heap, nor may an update callback with large captures.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "bench/support/allocation_counter.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/tween/tween_system.h"
#include "runtime/tween/tweens.h"

namespace runtime::testing {
namespace {

struct TweenCase {
  const char* name;
  std::function<void(GameObject&)> start;
};

TEST(SteadyTween, SteadyTween_RestartedTweensAllocateNothing) {
  const std::array<TweenCase, 6> cases{{
      {"shake position",
       [](GameObject& o) {
         Tweens::ShakePosition(o, 0.3f, {0.4f, 0.4f, 0}, 20, 90, true);
       }},
      {"shake rotation", [](GameObject& o) { Tweens::ShakeRotation(o, 0.2f, 15, 10, 90, false); }},
      {"punch scale",
       [](GameObject& o) {
         Tweens::PunchScale(o, {0.2f, 0.2f, 0}, 0.25f, 8, 1);
       }},
      {"move",
       [](GameObject& o) {
         Tweens::Move(o, {3, 1, 0}, 0.2f).SetEase(Tween::Ease::OutBack);
       }},
      {"rotate", [](GameObject& o) { Tweens::Rotate(o, 90, 0.2f); }},
      {"value with callbacks",
       [](GameObject& o) {
         // Captures wider than std::function keeps inline: copying them per call would allocate.
         const std::array<double, 6> wide{1, 2, 3, 4, 5, 6};
         Transform* t = &o.GetTransform();
         Tweens::To([t] { return t->LocalScale().x; },
                    [t](float v) {
                      t->SetLocalScale({v, v, 1});
                    },
                    2.0f, 0.2f, o.Handle(), t)
             .OnUpdate([wide, t] { t->SetLocalRotation(static_cast<float>(wide[0])); })
             .OnComplete([wide, t] { t->SetLocalRotation(static_cast<float>(wide[1])); });
       }},
  }};
  for (const TweenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    engine.AddSystem(std::make_unique<TweenSystem>());
    GameObject* object = engine.CreateObject("Shaken");
    ASSERT_NE(object, nullptr);
    // The first rounds grow the tween table and the shake's list of jumps; later ones reuse them.
    for (int32_t round = 0; round < 3; ++round) {
      c.start(*object);
      for (int32_t frame = 0; frame < 20; ++frame) engine.Frame(20000);
    }
    const int64_t before = fairway_bench::HeapAllocations();
    for (int32_t round = 0; round < 5; ++round) {
      c.start(*object);
      for (int32_t frame = 0; frame < 20; ++frame) engine.Frame(20000);
    }
    EXPECT_EQ(fairway_bench::HeapAllocations() - before, 0) << "heap allocations over five restarted tweens";
  }
}

}  // namespace
}  // namespace runtime::testing
