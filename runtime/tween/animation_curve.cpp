// Keyframe curve evaluation.
#include "runtime/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace runtime {

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  // Equal times would divide by zero, so the slope is then 0. From (0, 0) to (2, 1) it is 0.5;
  // with both tangents equal to the slope, Evaluate's cubic reduces to the straight line.
  const float slope = timeEnd != timeStart ? (valueEnd - valueStart) / (timeEnd - timeStart) : 0;
  return {{{timeStart, valueStart, slope, slope}, {timeEnd, valueEnd, slope, slope}}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return {{{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}}};
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  // A non-finite time gets the first key as listed, before any sorting.
  if (keys.size() == 1 || !std::isfinite(t)) return keys.front().value;
  const Keyframe* sorted = keys.data();
  std::vector<Keyframe> copy;
  // Keys already in order are read in place; only unsorted ones cost a copy, and `keys` itself
  // stays unchanged.
  if (!std::is_sorted(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; })) {
    copy = keys;
    std::sort(copy.begin(), copy.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    sorted = copy.data();
  }
  const size_t count = keys.size();
  // Past these two checks t lies strictly between the end keys, so the search below always stops
  // on a valid key.
  if (t <= sorted[0].time) return sorted[0].value;
  if (t >= sorted[count - 1].time) return sorted[count - 1].value;
  size_t right = 1;
  while (right < count && sorted[right].time < t) ++right;
  const Keyframe& a = sorted[right - 1];
  const Keyframe& b = sorted[right];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Infinite tangents make a step, as designers use for stairs.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are in value per unit of time, while s runs from 0 to 1, so they are scaled by span.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace runtime
