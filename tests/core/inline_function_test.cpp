// The inline callable keeps its captures alive exactly as long as it holds them: moves hand them over once,
// and reset, reassignment and destruction release them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "runtime/core/inline_function.h"

namespace runtime::testing {
namespace {

using Callback = InlineFunction<int(int), 64>;

TEST(InlineFunction, InlineFunction_CapturesLiveAsLongAsTheirHolder) {
  auto token = std::make_shared<int>(5);
  {
    Callback first = [token](int x) { return *token + x; };
    EXPECT_EQ(token.use_count(), 2);
    EXPECT_EQ(first(1), 6);

    Callback second = std::move(first);
    EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): a moved-from callable is empty
    EXPECT_EQ(token.use_count(), 2) << "a move hands the captures over, it does not copy them";
    EXPECT_EQ(second(2), 7);

    second = [](int x) { return -x; };
    EXPECT_EQ(token.use_count(), 1) << "reassignment releases the old captures";
    EXPECT_EQ(second(3), -3);

    Callback third = [token](int) { return 0; };
    EXPECT_EQ(token.use_count(), 2);
    third.Reset();
    EXPECT_FALSE(third);
    EXPECT_EQ(token.use_count(), 1);

    Callback kept = [token](int) { return 1; };
  }
  EXPECT_EQ(token.use_count(), 1) << "destruction releases the captures";
}

TEST(InlineFunction, InlineFunction_EmptyAndSelfMove) {
  Callback empty;
  EXPECT_FALSE(empty);
  Callback none = nullptr;
  EXPECT_FALSE(none);
  Callback moved = std::move(empty);
  EXPECT_FALSE(moved);

  Callback self = [](int x) { return x * 2; };
  Callback& alias = self;
  self = std::move(alias);
  ASSERT_TRUE(self);
  EXPECT_EQ(self(4), 8);
}

}  // namespace
}  // namespace runtime::testing
