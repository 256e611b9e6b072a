// Backend choice, clip cache and the per-frame step of the audio service.
#include "runtime/audio/audio_system.h"

#include <fmt/format.h>

#include "runtime/audio/audio_clip_loader.h"
#include "runtime/audio/device_audio_backend.h"
#include "runtime/audio/null_audio_backend.h"
#include "runtime/core/log.h"

namespace runtime {

// Ties one mixer to a replaceable backend, so voices and groups outlive a change of device. Every
// path through OpenBackend leaves a backend in place, which lets the other methods use it without
// a null check. Each frame OnInput pumps the backend and then releases the clips of ended voices.
AudioSystem::AudioSystem(const TimeState& clock, AudioSettings settings, BackendKind backend)
    : clock_(clock), settings_(settings), mixer_(settings.sampleRate, settings.voiceCapacity) {
  OpenBackend(backend);
}

// The device goes first: its callback reads the mixer.
AudioSystem::~AudioSystem() { backend_.reset(); }

AudioSystem* AudioSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::OpenBackend(BackendKind kind) {
  // The old backend goes before the new one opens, so two callbacks never pull from the mixer at
  // once.
  backend_.reset();
  if (kind == BackendKind::Null) {
    backend_ = std::make_unique<NullAudioBackend>(mixer_, NullAudioBackend::ClockKind::Virtual);
    return;
  }
  auto device = DeviceAudioBackend::Open(mixer_, settings_);
  if (device) {
    backend_ = std::move(*device);
  } else {
    Log::Warning(fmt::format("Audio: {}; playing silently on the real clock", device.error));
    backend_ = std::make_unique<NullAudioBackend>(mixer_, NullAudioBackend::ClockKind::Real);
  }
}

bool AudioSystem::Reset(const AudioSettings& settings) {
  if (settings == settings_) return true;
  if (settings.sampleRate != settings_.sampleRate || settings.voiceCapacity != settings_.voiceCapacity) {
    Log::Warning(
        fmt::format("Audio: the sample rate ({} Hz) and voice count ({}) are fixed for the run; only the "
                    "DSP buffer size is changed",
                    settings_.sampleRate, settings_.voiceCapacity));
  }
  // The comparison must come before the next line overwrites the old size.
  const bool changed = settings.dspBufferSize != settings_.dspBufferSize;
  settings_.dspBufferSize = settings.dspBufferSize;
  // A silent backend only has the new size recorded. Going from 44100 Hz and 64 frames to 48000 Hz
  // and 256 reopens the device at 256 frames, keeps 44100 and returns false.
  if (changed && backend_->IsDevice()) OpenBackend(BackendKind::Device);
  return settings.sampleRate == settings_.sampleRate && settings.voiceCapacity == settings_.voiceCapacity;
}

std::shared_ptr<const AudioClip> AudioSystem::LoadClip(const std::string& path) {
  // Paths are never taken out of this set, so a failed file is not tried again during this
  // object's life.
  if (failedClips_.contains(path)) return nullptr;
  auto clip = LoadAsset<AudioClip>(path);
  if (!clip) {
    Log::Error(clip.error);
    failedClips_.insert(path);
  }
  return clip.value_or(nullptr);
}

void AudioSystem::ApplyMixer(const AudioMixerDefinition& definition, const std::string& assetName) {
  for (const std::string& problem : definition.ApplyTo(mixer_)) Log::Error(fmt::format("{}: {}", assetName, problem));
}

void AudioSystem::OnInput() {
  backend_->Pump(clock_.unscaledTimeMicros);
  // Releasing after the pump lets voices that ended during it give up their clips in the same
  // frame.
  mixer_.ReleaseFinished();
}

}  // namespace runtime
