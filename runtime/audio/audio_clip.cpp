// WAV decoding through SDL and conversion to the mixer's sample format.
#include "runtime/audio/audio_clip.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>

namespace runtime {

namespace {

// Converts the whole file in one pass with SDL's converter, which needs no open device. (SDL's streaming
// converter holds back the last thousand frames of a resampled sound, cutting short every effect.)
ResultOf<std::vector<float>> Convert(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, int32_t channels,
                                     int32_t sampleRate) {
  SDL_AudioCVT cvt;
  // SDL returns a negative number on failure and 0 when the formats already match, which is no
  // error; cvt.needed tells the two successes apart below.
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                        sampleRate) < 0) {
    return Result::Fail(SDL_GetError());
  }
  // SDL converts in place, so the buffer must have room for the growth from the start: 16-bit
  // samples turned into 32-bit floats alone double the bytes.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(data, data + length, buffer.begin());
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) return Result::Fail(SDL_GetError());
  // len_cvt is filled in by SDL_ConvertAudio, so when that call was skipped the input length is
  // the size.
  const size_t bytes = cvt.needed != 0 ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(length);
  // The division drops a trailing part of a float, and the copy below takes its byte count from
  // this rounded size.
  std::vector<float> out(bytes / sizeof(float));
  std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
  return out;
}

}  // namespace

ResultOf<std::shared_ptr<const AudioClip>> AudioClip::LoadWav(const std::string& path, int32_t sampleRate) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(path.c_str(), &spec, &data, &length) == nullptr) {
    return Result::Fail(fmt::format("Audio clip '{}' could not be loaded: {}", path, SDL_GetError()));
  }
  // Mono stays mono and stereo stays stereo; a six-channel file becomes two.
  const int32_t channels = std::min<int32_t>(spec.channels, 2);
  auto converted = Convert(spec, data, length, channels, sampleRate);
  // Convert works on its own copy, so SDL's buffer is freed here, before the result is tested, and
  // the failure path frees it as well.
  SDL_FreeWAV(data);
  if (!converted) {
    return Result::Fail(fmt::format("Audio clip '{}' could not be converted: {}", path, converted.error));
  }
  std::vector<float>& samples = *converted;
  // Less than one whole frame counts as empty.
  if (samples.size() < static_cast<size_t>(channels)) {
    return Result::Fail(fmt::format("Audio clip '{}' holds no samples", path));
  }
  // Keeps whole frames only: 7 stereo samples become 6.
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  return FromSamples(path, std::move(samples), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int32_t channels,
                                                        int32_t sampleRate) {
  // FrameCount divides by the channels and Length by the rate, so neither may be 0.
  channels = std::clamp(channels, 1, 2);
  sampleRate = std::max(sampleRate, 1);
  samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
  // The constructor is private, which std::make_shared could not reach.
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples), channels, sampleRate));
}

}  // namespace runtime
