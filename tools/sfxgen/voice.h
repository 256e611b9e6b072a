// One synthesised voice: an arcade-style oscillator with an envelope, pitch sweep, vibrato and filters.
#pragma once

#include <cstdint>
#include <vector>

namespace sfxgen {

constexpr int32_t kSampleRate = 44100;

struct VoiceParams {
  enum class Wave : int32_t { Square, Saw, Triangle, Sine, Noise };

  struct Jump {
    double time = 0;   // seconds after the voice starts
    double ratio = 1;  // the pitch is multiplied by this from then on
  };

  Wave wave = Wave::Square;
  double frequency = 440;   // Hz; for noise, how often a new random value is drawn (times two)
  double duty = 0.5;        // square only: the share of the period spent high
  double dutySweep = 0;     // change of duty per second
  double slide = 0;         // octaves per second
  double slideAccel = 0;    // octaves per second, per second
  double vibratoDepth = 0;  // semitones
  double vibratoRate = 0;   // Hz
  std::vector<Jump> jumps;  // arpeggio steps
  double repeat = 0;        // seconds after which pitch, slide and jumps start over; 0 never
  double attack = 0.005;    // seconds to full level
  double decay = 0.05;      // seconds from full level to the sustain level
  double sustain = 0.5;     // level held until the gate closes
  double hold = 0.05;       // sound effects: seconds at the sustain level before the release
  double release = 0.05;    // seconds from the level at the gate's close to silence
  double volume = 1;
  double start = 0;     // seconds after the sound starts
  double lowpass = 0;   // one-pole cut-off in Hz, 0 for none
  double highpass = 0;  // one-pole cut-off in Hz, 0 for none
  uint32_t seed = 1;    // noise is reproducible, so every build makes the same files
};

// Seconds from the voice's start until its release ends, for a gate of `gateSeconds`.
double VoiceDuration(const VoiceParams& voice, double gateSeconds);

// Adds the voice to `out`, starting at `startFrame`. With `wrap` the tail that runs past the end continues at
// the start, so a music loop joins as if it were played forever.
void RenderVoice(const VoiceParams& voice, double frequency, double gateSeconds, int64_t startFrame, bool wrap,
                 std::vector<float>& out);

}  // namespace sfxgen
