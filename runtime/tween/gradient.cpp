// Gradient evaluation.
#include "runtime/tween/gradient.h"

#include <algorithm>
#include <cmath>

namespace runtime {
namespace {

template <class Key, class Value, class Read>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Read read,
             Value (*lerp)(Value, Value, float)) {
  if (keys.empty()) return fallback;
  std::vector<const Key*> sorted;
  sorted.reserve(keys.size());
  for (const Key& key : keys) sorted.push_back(&key);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Key* a, const Key* b) { return a->time < b->time; });
  if (t <= sorted.front()->time) return read(*sorted.front());
  for (size_t i = 1; i < sorted.size(); ++i) {
    const Key& right = *sorted[i];
    if (t > right.time) continue;
    const Key& left = *sorted[i - 1];
    // Fixed: each key's value holds from the previous key up to and including its own time.
    if (mode == Gradient::Mode::Fixed) return read(right);
    const float span = right.time - left.time;
    const float s = span > 0 ? (t - left.time) / span : 1;
    return lerp(read(left), read(right), s);
  }
  return read(*sorted.back());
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
