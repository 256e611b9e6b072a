// A decoded sound: float samples at the mixer's rate, shared read-only by every voice that plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace runtime {

class AudioClip {
 public:
  // Reads a WAV file with SDL's loader and converts it to 32-bit float at `sampleRate`, mono or stereo
  // (more channels are mixed down to two).
  // A failure names the file and what is wrong with it.
  static ResultOf<std::shared_ptr<const AudioClip>> LoadWav(const std::string& path, int32_t sampleRate);
  // Interleaved samples; for generated and test sounds.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples, int32_t channels,
                                                      int32_t sampleRate);

  const std::string& Name() const { return name_; }
  int32_t Channels() const { return channels_; }
  int32_t SampleRate() const { return sampleRate_; }
  int64_t FrameCount() const { return static_cast<int64_t>(samples_.size()) / channels_; }
  // Seconds at pitch 1.
  float Length() const { return static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_); }
  const float* Data() const { return samples_.data(); }

 private:
  AudioClip(std::string name, std::vector<float> samples, int32_t channels, int32_t sampleRate)
      : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {}

  std::string name_;
  std::vector<float> samples_;
  int32_t channels_;
  int32_t sampleRate_;
};

}  // namespace runtime
