// The oscillators and envelope of a synthesised voice.
#include "tools/sfxgen/voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace sfxgen {

namespace {

// Smooths the jump of a square or saw edge over one sample, so high notes do not alias into hiss.
double PolyBlep(double phase, double increment) {
  // Guards the divisions below.
  if (increment <= 0) return 0;
  // Just after the edge the correction climbs from -1 to 0. With increment 0.02 and phase 0.01, t
  // is 0.5 and the result -0.25, which lowers a square's 1 to 0.75.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0;
}

// Level at `t` seconds. The release starts from whatever level the gate's close finds, so a gate
// that ends during the attack makes no jump.
double Envelope(const VoiceParams& v, double t, double gate) {
  auto level = [&v](double time) {
    if (time < v.attack) return v.attack > 0 ? time / v.attack : 1.0;
    time -= v.attack;
    if (time < v.decay) return 1.0 - (1.0 - v.sustain) * (time / v.decay);
    return v.sustain;
  };
  if (t < gate) return level(t);
  const double released = t - gate;
  // Also keeps a zero release from reaching the division below.
  if (released >= v.release) return 0;
  return level(gate) * (1.0 - released / v.release);
}

}  // namespace

double VoiceDuration(const VoiceParams& voice, double gateSeconds) { return gateSeconds + voice.release; }

// Each frame runs pitch, oscillator, low-pass, high-pass, then envelope and volume. Phase and
// filter states carry over from frame to frame, so frames must be computed in order.
void RenderVoice(const VoiceParams& v, double frequency, double gateSeconds, int64_t startFrame, bool wrap,
                 std::vector<float>& out) {
  const auto size = static_cast<int64_t>(out.size());
  if (size == 0) return;
  const auto frames = static_cast<int64_t>(std::ceil(VoiceDuration(v, gateSeconds) * kSampleRate));
  std::mt19937 random(v.seed);
  std::uniform_real_distribution<double> noise(-1.0, 1.0);
  double phase = 0;
  double noiseValue = noise(random);
  double lowState = 0;
  double highState = 0;
  double highInput = 0;
  const double dt = 1.0 / kSampleRate;
  // Share of the gap to the input closed per sample: a 1000 Hz cut-off gives about 0.133.
  const double lowAlpha = v.lowpass > 0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * v.lowpass * dt) : 1.0;
  const double highAlpha = v.highpass > 0 ? 1.0 / (1.0 + 2.0 * std::numbers::pi * v.highpass * dt) : 0.0;
  for (int64_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) * dt;
    // Only slide and jumps restart with `repeat`; vibrato, duty sweep and envelope follow `t` and
    // run on.
    const double pitchTime = v.repeat > 0 ? std::fmod(t, v.repeat) : t;
    // The exponent is in octaves: a slide of 2 for half a second doubles the pitch.
    double f = frequency * std::exp2(v.slide * pitchTime + 0.5 * v.slideAccel * pitchTime * pitchTime);
    for (const auto& jump : v.jumps) {
      if (pitchTime >= jump.time) f *= jump.ratio;
    }
    if (v.vibratoDepth != 0)
      f *= std::exp2(v.vibratoDepth / 12.0 * std::sin(2.0 * std::numbers::pi * v.vibratoRate * t));
    // The ceiling, 19845 Hz, stays below half the sample rate, and the floor keeps the increment
    // positive.
    f = std::clamp(f, 10.0, kSampleRate * 0.45);
    const double increment = f * dt;

    double sample = 0;
    switch (v.wave) {
      case VoiceParams::Wave::Square: {
        const double duty = std::clamp(v.duty + v.dutySweep * t, 0.05, 0.95);
        // The second PolyBlep smooths the falling edge: the shift by 1 - duty moves phase = duty
        // to 0, where PolyBlep expects an edge.
        sample = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, increment) -
                 PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), increment);
        // Remove the duty cycle's own offset, so a thin pulse does not sit off the zero line.
        sample -= 2.0 * duty - 1.0;
        break;
      }
      case VoiceParams::Wave::Saw:
        sample = 2.0 * phase - 1.0 - PolyBlep(phase, increment);
        break;
      case VoiceParams::Wave::Triangle:
        // Runs from 1 at phase 0 to -1 at 0.5 and back, with no jump to smooth.
        sample = 4.0 * std::abs(phase - 0.5) - 1.0;
        break;
      case VoiceParams::Wave::Sine:
        sample = std::sin(2.0 * std::numbers::pi * phase);
        break;
      case VoiceParams::Wave::Noise:
        sample = noiseValue;
        break;
    }
    phase += increment;
    // Noise draws a new value twice a period, so its "pitch" sets how bright it sounds.
    if (v.wave == VoiceParams::Wave::Noise && (phase >= 0.5 && phase - increment < 0.5)) noiseValue = noise(random);
    if (phase >= 1.0) {
      // Keeping the fraction, not resetting to 0, holds the average pitch exact.
      phase -= std::floor(phase);
      if (v.wave == VoiceParams::Wave::Noise) noiseValue = noise(random);
    }

    if (v.lowpass > 0) {
      lowState += lowAlpha * (sample - lowState);
      sample = lowState;
    }
    if (v.highpass > 0) {
      // Passes on changes in the input and lets a steady level decay towards zero.
      const double filtered = highAlpha * (highState + sample - highInput);
      highInput = sample;
      highState = filtered;
      sample = filtered;
    }

    int64_t index = startFrame + i;
    if (index >= size) {
      // Later frames would lie past the end too. When wrapping, the remainder also handles a tail
      // longer than the whole loop.
      if (!wrap) break;
      index %= size;
    }
    out[static_cast<size_t>(index)] += static_cast<float>(sample * Envelope(v, t, gateSeconds) * v.volume);
  }
}

}  // namespace sfxgen
