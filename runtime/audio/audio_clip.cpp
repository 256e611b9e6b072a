// WAV decoding through SDL and conversion to the mixer's sample format.
#include "runtime/audio/audio_clip.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>

namespace runtime {

namespace {

// Converts with an SDL audio stream: it resamples and remaps channels without the device being open.
bool Convert(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, int32_t channels, int32_t sampleRate,
             std::vector<float>& out, std::string& error) {
  SDL_AudioStream* stream =
      SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels), sampleRate);
  if (stream == nullptr) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_AudioStreamPut(stream, data, static_cast<int>(length)) == 0 && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
    const int bytes = static_cast<int>(out.size() * sizeof(float));
    ok = SDL_AudioStreamGet(stream, out.data(), bytes) == bytes;
  }
  if (!ok) error = SDL_GetError();
  SDL_FreeAudioStream(stream);
  return ok;
}

}  // namespace

AudioClip::LoadResult AudioClip::LoadWav(const std::string& path, int32_t sampleRate) {
  LoadResult result;
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
    result.error = fmt::format("Audio clip '{}' could not be loaded: {}", path, SDL_GetError());
    return result;
  }
  const int32_t channels = std::min<int32_t>(spec.channels, 2);
  std::vector<float> samples;
  std::string error;
  const bool converted = Convert(spec, data, length, channels, sampleRate, samples, error);
  SDL_FreeWAV(data);
  if (!converted) {
    result.error = fmt::format("Audio clip '{}' could not be converted: {}", path, error);
    return result;
  }
  if (samples.size() < static_cast<size_t>(channels)) {
    result.error = fmt::format("Audio clip '{}' holds no samples", path);
    return result;
  }
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  result.clip = FromSamples(path, std::move(samples), channels, sampleRate);
  return result;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int32_t channels,
                                                        int32_t sampleRate) {
  channels = std::clamp(channels, 1, 2);
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

}  // namespace runtime
