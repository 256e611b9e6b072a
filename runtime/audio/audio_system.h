// The engine's audio service: owns the mixer, the backend it plays through and the loaded clips.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "runtime/audio/audio_backend.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/audio_mixer_definition.h"
#include "runtime/audio/audio_settings.h"
#include "runtime/core/engine.h"

namespace runtime {

class AudioSystem : public System {
 public:
  // Device opens the sound device and falls back to the silent backend on the real clock when none opens;
  // Null is the headless host's silent backend on its stepped clock.
  enum class BackendKind : int32_t { Device, Null };

  AudioSystem(const TimeState& clock, AudioSettings settings, BackendKind backend);
  ~AudioSystem() override;

  // The current engine's audio system, or null when none is installed.
  static AudioSystem* Current();

  AudioMixer& Mixer() { return mixer_; }
  const AudioBackend& Backend() const { return *backend_; }
  const AudioSettings& Configuration() const { return settings_; }
  // Applies a configuration. Asking again for the one in use changes nothing; a new DSP buffer size reopens the
  // device with the mixer, its voices and the loaded clips kept. The sample rate and voice count are fixed for
  // the run (clips are converted to the rate at load), so a change to them is refused with a warning.
  bool Reset(const AudioSettings& settings);

  // A sound under the asset roots, shared with scene references to it. A missing or broken file logs one error
  // naming it (once per path) and gives an empty clip, which plays as silence.
  std::shared_ptr<const AudioClip> LoadClip(const std::string& path);
  // Builds the designer's groups and parameters; each problem is logged as an error naming `assetName`.
  void ApplyMixer(const AudioMixerDefinition& definition, const std::string& assetName);

  void OnInput() override;

 private:
  void OpenBackend(BackendKind kind);

  const TimeState& clock_;
  AudioSettings settings_;
  AudioMixer mixer_;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_set<std::string> failedClips_;
};

}  // namespace runtime
