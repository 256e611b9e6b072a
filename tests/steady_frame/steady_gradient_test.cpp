// A gradient read every frame (a health or fever bar's colour) allocates nothing when its keys are in time order,
// and keys out of order still read as if sorted.
#include <gtest/gtest.h>

#include <cstdint>

#include "bench/support/allocation_counter.h"
#include "runtime/tween/gradient.h"

namespace runtime::testing {
namespace {

TEST(SteadyGradient, SteadyGradient_KeysInOrderAreReadWithoutAllocating) {
  Gradient inOrder;
  inOrder.colorKeys = {{{1, 0, 0, 1}, 0}, {{1, 1, 0, 1}, 0.5f}, {{0, 1, 0, 1}, 1}};
  inOrder.alphaKeys = {{1, 0}, {0.5f, 1}};
  Gradient shuffled = inOrder;
  std::swap(shuffled.colorKeys[0], shuffled.colorKeys[2]);
  std::swap(shuffled.alphaKeys[0], shuffled.alphaKeys[1]);

  const int64_t before = fairway_bench::HeapAllocations();
  float sum = 0;
  for (int i = 0; i <= 100; ++i) sum += inOrder.Evaluate(static_cast<float>(i) / 100).g;
  EXPECT_EQ(fairway_bench::HeapAllocations() - before, 0);
  EXPECT_GT(sum, 0);

  for (const float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f}) {
    SCOPED_TRACE(t);
    const Color a = inOrder.Evaluate(t);
    const Color b = shuffled.Evaluate(t);
    EXPECT_FLOAT_EQ(a.r, b.r);
    EXPECT_FLOAT_EQ(a.g, b.g);
    EXPECT_FLOAT_EQ(a.a, b.a);
  }
}

}  // namespace
}  // namespace runtime::testing
