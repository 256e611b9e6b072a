// How the audio device is opened: the mixer's rate, the DSP buffer size and how many voices may sound at once.
#pragma once

#include <cstdint>

namespace runtime {

struct AudioSettings {
  int32_t sampleRate = 44100;
  // Frames per device callback. Small buffers keep a swing's sound on the frame of the swing.
  int32_t dspBufferSize = 64;
  int32_t voiceCapacity = 64;

  bool operator==(const AudioSettings&) const = default;
};

}  // namespace runtime
