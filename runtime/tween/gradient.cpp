// Gradient evaluation.
#include "runtime/tween/gradient.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

// Keys in the order of their times, equal times in list order, as (time, index) pairs compared; found by scans
// instead of a sorted copy, so evaluating a gradient every frame allocates nothing.
template <class Key>
bool Before(const std::vector<Key>& keys, size_t a, size_t b) {
  return keys[a].time < keys[b].time || (keys[a].time == keys[b].time && a < b);
}

template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Read read,
             Value (*lerp)(Value, Value, float)) {
  if (keys.empty()) return fallback;
  size_t first = 0;
  size_t last = 0;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (Before(keys, i, first)) first = i;
    if (Before(keys, last, i)) last = i;
  }
  if (t <= keys[first].time) return read(keys[first]);
  // The first key at or after t, and the one just before it.
  size_t right = keys.size();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].time >= t && (right == keys.size() || Before(keys, i, right))) right = i;
  }
  if (right == keys.size()) return read(keys[last]);
  size_t left = keys.size();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (Before(keys, i, right) && (left == keys.size() || Before(keys, left, i))) left = i;
  }
  // Fixed: each key's value holds from the previous key up to and including its own time.
  if (mode == Gradient::Mode::Fixed) return read(keys[right]);
  const float span = keys[right].time - keys[left].time;
  const float s = span > 0 ? (t - keys[left].time) / span : 1;
  return lerp(read(keys[left]), read(keys[right]), s);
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
