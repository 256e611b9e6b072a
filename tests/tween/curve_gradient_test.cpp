// Keyframe curves and colour gradients, read from scene data and evaluated.
#include <gtest/gtest.h>

#include <array>

#include "runtime/core/field_codec.h"
#include "runtime/core/load_context.h"
#include "runtime/tween/animation_curve.h"
#include "runtime/tween/gradient.h"

namespace runtime::testing {
namespace {

// Takes curves and gradients from JSON text, or from keys built in place, to evaluated values.
// Read parses the text, runs the type's FieldCodec and passes its message out through error. An
// empty message means success, so tests of valid data assert that before they evaluate.
template <class T>
T Read(const char* json, std::string& error) {
  T value;
  LoadContext context("test.json", nullptr);
  error = FieldCodec<T>::Read(Json::parse(json), value, context).error;
  return value;
}

TEST(AnimationCurve, AnimationCurve_EvaluatesBetweenAndBeyondItsKeys) {
  struct Case {
    float t;
    float expected;
  };
  // An ease-in response: flat start, slope 2 at the end.
  std::string error;
  const auto curve = Read<AnimationCurve>(
      R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                   {"time": 1, "value": 1, "inTangent": 2, "outTangent": 2}]})",
      error);
  ASSERT_EQ(error, "");
  // With these tangents the cubic between the keys reduces to t squared, so 0.5 gives 0.25. Times
  // -1 and 3 lie outside the keys and hold the nearest end value.
  const std::array<Case, 5> cases{{{-1, 0}, {0, 0}, {0.5f, 0.25f}, {1, 1}, {3, 1}}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.t);
    EXPECT_NEAR(curve.Evaluate(each.t), each.expected, 1e-5f);
  }
  const auto linear = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_NEAR(linear.Evaluate(0.3f), 0.3f, 1e-5f);
  EXPECT_EQ(AnimationCurve{}.Evaluate(0.5f), 0);
}

TEST(AnimationCurve, AnimationCurve_UnsortedKeysAndBadDataAreHandled) {
  // The later key is listed first. With flat tangents the value half-way between 0 and 10 is 5.
  AnimationCurve curve{{{1, 10, 0, 0}, {0, 0, 0, 0}}};
  EXPECT_NEAR(curve.Evaluate(0.5f), 5, 1e-4f);
  std::string error;
  Read<AnimationCurve>(R"({"keys": [{"time": "soon"}]})", error);
  EXPECT_NE(error.find("keys[0].time"), std::string::npos) << error;
}

TEST(Gradient, Gradient_BlendsColourAndAlphaKeys) {
  struct Case {
    float t;
    Color expected;
  };
  std::string error;
  const auto gradient = Read<Gradient>(
      R"({"colorKeys": [{"color": "#FF0000", "time": 0}, {"color": "#00FF00", "time": 0.5}, {"color": "#0000FF", "time": 1}],
          "alphaKeys": [{"alpha": 1, "time": 0}, {"alpha": 0, "time": 1}]})",
      error);
  ASSERT_EQ(error, "");
  // Colour and alpha blend separately: 0.25 is half-way from red to green but a quarter of the way
  // from alpha 1 to 0, hence 0.75.
  const std::array<Case, 5> cases{{
      {0, {1, 0, 0, 1}},
      {0.25f, {0.5f, 0.5f, 0, 0.75f}},
      {0.5f, {0, 1, 0, 0.5f}},
      {1, {0, 0, 1, 0}},
      {7, {0, 0, 1, 0}},  // clamped
  }};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.t);
    const Color color = gradient.Evaluate(each.t);
    EXPECT_NEAR(color.r, each.expected.r, 1e-4f);
    EXPECT_NEAR(color.g, each.expected.g, 1e-4f);
    EXPECT_NEAR(color.b, each.expected.b, 1e-4f);
    EXPECT_NEAR(color.a, each.expected.a, 1e-4f);
  }
}

TEST(Gradient, Gradient_FixedModeStepsAndTheDefaultIsWhite) {
  Gradient fixed;
  fixed.mode = Gradient::Mode::Fixed;
  // In fixed mode a key's colour holds up to its own time: 0.2 is still red, while 0.31, just past
  // 0.3, is fully blue.
  fixed.colorKeys = {{{1, 0, 0, 1}, 0.3f}, {{0, 0, 1, 1}, 1}};
  EXPECT_EQ(fixed.Evaluate(0.2f).r, 1);
  EXPECT_EQ(fixed.Evaluate(0.31f).b, 1);
  EXPECT_EQ(Gradient{}.Evaluate(0.6f), Color::White());
}

}  // namespace
}  // namespace runtime::testing
