// Gradient evaluation.
#include "runtime/tween/gradient.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

// `at(i)` reads the keys in time order.
template <class Key, class Value, class Read, class At>
Value SampleInOrder(size_t count, At at, float t, Gradient::Mode mode, Read read, Value (*lerp)(Value, Value, float)) {
  if (t <= at(0).time) return read(at(0));
  for (size_t i = 1; i < count; ++i) {
    const Key& right = at(i);
    if (t > right.time) continue;
    const Key& left = at(i - 1);
    // Fixed: each key's value holds from the previous key up to and including its own time.
    if (mode == Gradient::Mode::Fixed) return read(right);
    const float span = right.time - left.time;
    const float s = span > 0 ? (t - left.time) / span : 1;
    return lerp(read(left), read(right), s);
  }
  return read(at(count - 1));
}

template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Read read,
             Value (*lerp)(Value, Value, float)) {
  if (keys.empty()) return fallback;
  const auto earlier = [](const Key& a, const Key& b) { return a.time < b.time; };
  // Keys are nearly always written in time order: those are read as they are, so a bar's colour evaluated every
  // frame allocates nothing. Others are put in order first, keys of equal time keeping theirs.
  if (std::is_sorted(keys.begin(), keys.end(), earlier)) {
    return SampleInOrder<Key, Value>(
        keys.size(), [&](size_t i) -> const Key& { return keys[i]; }, t, mode, read, lerp);
  }
  std::vector<const Key*> sorted;
  sorted.reserve(keys.size());
  for (const Key& key : keys) sorted.push_back(&key);
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Key* a, const Key* b) { return earlier(*a, *b); });
  return SampleInOrder<Key, Value>(
      sorted.size(), [&](size_t i) -> const Key& { return *sorted[i]; }, t, mode, read, lerp);
}

Color LerpColor(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
float LerpFloat(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void Gradient::Describe(RecordBuilder<Gradient>& record) {
  record.Field("colorKeys", &Gradient::colorKeys)
      .Field("alphaKeys", &Gradient::alphaKeys)
      .Field("mode", &Gradient::mode);
}

Color Gradient::Evaluate(float t) const {
  if (!std::isfinite(t)) t = 0;
  t = std::clamp(t, 0.0f, 1.0f);
  Color color = Sample<GradientColorKey, Color>(
      colorKeys, t, mode, Color::White(), [](const GradientColorKey& key) { return key.color; }, &LerpColor);
  color.a = Sample<GradientAlphaKey, float>(
      alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; }, &LerpFloat);
  return color;
}

}  // namespace runtime
