// The SDL sound device: its callback pulls the mixer in buffers of the configured DSP size.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/audio/audio_backend.h"
#include "runtime/audio/audio_settings.h"
#include "runtime/core/result.h"

namespace runtime {

class AudioMixer;

class DeviceAudioBackend : public AudioBackend {
 public:
  // A failure says why SDL has no device to give.
  static ResultOf<std::unique_ptr<DeviceAudioBackend>> Open(AudioMixer& mixer, const AudioSettings& settings);
  ~DeviceAudioBackend() override;
  DeviceAudioBackend(const DeviceAudioBackend&) = delete;
  DeviceAudioBackend& operator=(const DeviceAudioBackend&) = delete;

  const char* Name() const override { return "device"; }
  bool IsDevice() const override { return true; }
  // The buffer size SDL called back with; SDL reblocks to the requested size itself.
  int32_t DspBufferSize() const { return obtained_.samples; }
  const char* DriverName() const;

 private:
  explicit DeviceAudioBackend(AudioMixer& mixer) : mixer_(mixer) {}
  static void Callback(void* self, Uint8* stream, int length);

  AudioMixer& mixer_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec obtained_{};
};

}  // namespace runtime
