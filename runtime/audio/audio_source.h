// A sound player on a scene object: one clip played or looped, plus overlapping one-shots, through a mixer group.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/audio_clip_loader.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/type_builder.h"

namespace runtime {

class AudioSource : public Component {
 public:
  // Kept for scene data only: the mixer is not positional, so neither changes what is heard.
  FAIRWAY_ENUM(RolloffMode, Logarithmic, Linear, Custom);

  static constexpr size_t kMaxOneShots = 8;

  static void Describe(TypeBuilder<AudioSource>& type);

  const AssetRef<AudioClip>& Clip() const { return clip_; }
  // A new clip takes effect at the next Play; what sounds now carries on.
  void SetClip(AssetRef<AudioClip> clip) { clip_ = std::move(clip); }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  float Volume() const { return volume_; }
  // 0..1, applied at once to what is sounding, one-shots included.
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  // Playback speed and pitch together: at 2 a clip sounds an octave up and lasts half as long.
  void SetPitch(float pitch);
  // The mixer group's name; empty (or unknown, with a warning) plays through Master.
  const std::string& OutputAudioMixerGroup() const { return outputGroup_; }
  void SetOutputAudioMixerGroup(std::string group);
  bool PlayOnAwake() const { return playOnAwake_; }
  // When set, the clip starts each time the source becomes active.
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool IgnoreListenerVolume() const { return ignoreListenerVolume_; }
  void SetIgnoreListenerVolume(bool ignore) { ignoreListenerVolume_ = ignore; }
  RolloffMode Rolloff() const { return rolloffMode_; }
  void SetRolloff(RolloffMode mode) { rolloffMode_ = mode; }

  // Starts the clip from its beginning (restarting it if it sounds); one-shots carry on.
  void Play();
  // Plays a clip once over whatever sounds, at the source's volume times `volumeScale`. The oldest one-shot
  // gives way when kMaxOneShots already sound.
  void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  void PlayOneShot(const AssetRef<AudioClip>& clip, float volumeScale = 1) { PlayOneShot(clip.asset, volumeScale); }
  // Silences the clip and every one-shot.
  void Stop();
  bool IsPlaying() const;
  // Seconds of the clip at pitch 1; 0 without a clip.
  float ClipLength() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    AudioMixer::VoiceId voice;
    float scale = 1;
  };

  AudioMixer* Mixer() const;
  int32_t GroupIndex(AudioMixer& mixer);
  bool CanPlay(const char* operation) const;

  AssetRef<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  float pitch_ = 1;
  std::string outputGroup_;
  bool playOnAwake_ = true;
  bool ignoreListenerVolume_ = false;
  RolloffMode rolloffMode_ = RolloffMode::Logarithmic;

  AudioMixer::VoiceId voice_;
  std::array<OneShot, kMaxOneShots> oneShots_{};
  std::string warnedGroup_;
};

}  // namespace runtime
