// The silent backend: voices advance on a clock instead of a device, so sounds still end on time.
#pragma once

#include <chrono>
#include <cstdint>

#include "runtime/audio/audio_backend.h"

namespace runtime {

class AudioMixer;

class NullAudioBackend : public AudioBackend {
 public:
  // Virtual follows the host's stepped clock (the headless host, exact in tests); Real follows the wall
  // clock, for a windowed game on a machine without a sound device.
  enum class ClockKind : int32_t { Virtual, Real };

  NullAudioBackend(AudioMixer& mixer, ClockKind clock);

  const char* Name() const override {
    return clock_ == ClockKind::Virtual ? "null (virtual clock)" : "null (real clock)";
  }
  bool IsDevice() const override { return false; }
  void Pump(int64_t unscaledTimeMicros) override;
  ClockKind Clock() const { return clock_; }

 private:
  AudioMixer& mixer_;
  ClockKind clock_;
  bool started_ = false;
  int64_t originMicros_ = 0;
  // Frames handed out since the origin; derived from the clock each time, so rounding never piles up.
  int64_t framesDone_ = 0;
  std::chrono::steady_clock::time_point realOrigin_;
};

}  // namespace runtime
