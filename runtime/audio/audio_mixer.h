// The game's own mixer: voices resampled for pitch, summed through groups with float gains and named
// decibel parameters. The audio callback calls Mix; everything else runs on the main thread.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/audio_clip.h"

namespace runtime {

class AudioMixer {
 public:
  // At or below this a decibel level is silence.
  static constexpr float kMutedDecibels = -80.0f;
  static constexpr float kMaxDecibels = 20.0f;
  static constexpr int32_t kMaxGroups = 32;
  static constexpr int32_t kMasterGroup = 0;
  static constexpr int32_t kOutputChannels = 2;

  // 10^(dB/20); 0 at or below -80 dB (and for not-a-number), capped at +20 dB.
  static float DecibelsToGain(float decibels);

  struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never handed out
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
  };

  struct VoiceDefinition {
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    int32_t group = kMasterGroup;
  };

  explicit AudioMixer(int32_t sampleRate, int32_t voiceCapacity = 64);

  int32_t SampleRate() const { return sampleRate_; }

  // Group 0 is "Master", the parent of every group added without one. Adding a name that exists returns
  // the existing group; -1 when the table is full or the parent is unknown.
  int32_t AddGroup(std::string name, int32_t parent = kMasterGroup);
  int32_t FindGroup(std::string_view name) const;  // -1 when unknown
  const std::string& GroupName(int32_t group) const;
  int32_t GroupCount() const;
  void SetGroupGain(int32_t group, float gain);
  float GroupGain(int32_t group) const;
  // What a voice in the group is multiplied by: its gain and volume level times those of its parents.
  float EffectiveGain(int32_t group) const;

  // Names a float parameter that sets the group's volume in decibels (0 dB until set).
  bool ExposeParameter(std::string name, int32_t group);
  // False for an unknown name. The value reads back exactly as set, even below the -80 dB floor.
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;

  // An empty id when the clip is missing or empty or every voice is busy.
  VoiceId Play(const VoiceDefinition& definition);
  void Stop(VoiceId voice);
  bool IsPlaying(VoiceId voice) const;
  void SetVoiceVolume(VoiceId voice, float volume);
  void SetVoicePitch(VoiceId voice, float pitch);
  void SetVoiceLoop(VoiceId voice, bool loop);
  void SetVoiceGroup(VoiceId voice, int32_t group);
  // Seconds into the clip, -1 when the voice has ended.
  double VoicePosition(VoiceId voice) const;
  int32_t PlayingCount() const;

  // Writes `frames` interleaved stereo frames, replacing what was in `out`; the audio callback's work.
  void Mix(float* out, int32_t frames);
  // Moves every voice on by `frames` without producing sound, for the null backend.
  void Advance(int64_t frames);
  // Lets go of the clips of ended voices, so their memory is never freed on the audio thread.
  void ReleaseFinished();

 private:
  struct Group {
    std::string name;
    int32_t parent = -1;
    float gain = 1;
    float volumeDecibels = 0;
  };

  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
    int32_t group = kMasterGroup;
    uint32_t generation = 0;
  };

  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;
  double Step(const Voice& voice) const;
  float EffectiveGainLocked(int32_t group) const;
  void MixVoice(Voice& voice, float gain, float* out, int32_t frames);

  int32_t sampleRate_;
  mutable std::mutex mutex_;
  std::vector<Group> groups_;
  std::vector<std::pair<std::string, int32_t>> parameters_;
  std::vector<Voice> voices_;
  std::vector<std::shared_ptr<const AudioClip>> releasing_;
  uint32_t nextGeneration_ = 1;
};

}  // namespace runtime
