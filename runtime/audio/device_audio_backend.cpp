// Opening and feeding the SDL sound device.
#include "runtime/audio/device_audio_backend.h"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/audio/audio_mixer.h"

namespace runtime {

ResultOf<std::unique_ptr<DeviceAudioBackend>> DeviceAudioBackend::Open(AudioMixer& mixer,
                                                                       const AudioSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Result::Fail(fmt::format("no audio driver: {}", SDL_GetError()));
  std::unique_ptr<DeviceAudioBackend> backend(new DeviceAudioBackend(mixer));
  SDL_AudioSpec desired{};
  desired.freq = mixer.SampleRate();
  desired.format = AUDIO_F32SYS;
  desired.channels = AudioMixer::kOutputChannels;
#if defined(__EMSCRIPTEN__)
  // Web Audio takes a power of two from 256 to 16384 frames, and a page's script is too late for the smallest:
  // 1024 frames or more.
  int32_t samples = 1024;
  while (samples < settings.dspBufferSize && samples < 16384) samples *= 2;
  desired.samples = static_cast<Uint16>(samples);
#else
  desired.samples = static_cast<Uint16>(std::clamp(settings.dspBufferSize, 16, 16384));
#endif
  desired.callback = &DeviceAudioBackend::Callback;
  desired.userdata = backend.get();
  // No allowed changes: SDL converts and reblocks, so the callback always sees the mixer's own format and the
  // buffer size asked for.
  backend->device_ = SDL_OpenAudioDevice(nullptr, 0, &desired, &backend->obtained_, 0);
  if (backend->device_ == 0) {
    Result failed = Result::Fail(fmt::format("no audio device: {}", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return failed;
  }
  SDL_PauseAudioDevice(backend->device_, 0);
  return backend;
}

DeviceAudioBackend::~DeviceAudioBackend() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

const char* DeviceAudioBackend::DriverName() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name != nullptr ? name : "";
}

void DeviceAudioBackend::Callback(void* self, Uint8* stream, int length) {
  auto* backend = static_cast<DeviceAudioBackend*>(self);
  // SDL gives the length in bytes: 512 bytes at 8 per stereo frame make 64 frames.
  const int frames = length / static_cast<int>(sizeof(float) * AudioMixer::kOutputChannels);
  backend->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace runtime
