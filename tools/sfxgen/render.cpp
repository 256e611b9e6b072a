// Summing and finishing a sound.
#include "tools/sfxgen/render.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace sfxgen {

std::vector<float> Render(const Recipe& recipe, const std::string& fileName) {
  std::vector<float> samples(static_cast<size_t>(std::max<int64_t>(recipe.frames, 1)), 0.0f);
  for (const auto& placed : recipe.voices) {
    RenderVoice(placed.voice, placed.frequency, placed.gate, placed.startFrame, recipe.loop, samples);
  }
  const size_t count = samples.size();

  // The fade window: ramps of fadeSeconds at both ends of an effect, flat for a loop.
  const double fadeFrames = recipe.loop ? 0.0 : std::max(1.0, recipe.fadeSeconds * kSampleRate);
  auto window = [&](size_t i) {
    if (fadeFrames == 0) return 1.0;
    const double fromStart = static_cast<double>(i) / fadeFrames;
    const double fromEnd = static_cast<double>(count - 1 - i) / fadeFrames;
    return std::min({1.0, fromStart, fromEnd});
  };
  // Take out the offset under the window, so the faded sound itself averages to zero.
  double weighted = 0;
  double weights = 0;
  for (size_t i = 0; i < count; ++i) {
    weighted += window(i) * samples[i];
    weights += window(i);
  }
  const double offset = weights > 0 ? weighted / weights : 0.0;
  double peak = 0;
  for (size_t i = 0; i < count; ++i) {
    samples[i] = static_cast<float>(window(i) * (samples[i] - offset));
    peak = std::max(peak, static_cast<double>(std::abs(samples[i])));
  }
  if (peak < 1e-6) throw RecipeError(fmt::format("{}: the recipe renders to silence", fileName));
  const double scale = std::pow(10.0, recipe.peakDecibels / 20.0) / peak;
  for (float& sample : samples) sample = static_cast<float>(sample * scale);
  return samples;
}

}  // namespace sfxgen
