// Playing, one-shots and the activation rules of the sound player.
#include "runtime/audio/audio_source.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "runtime/audio/audio_system.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace runtime {

// Drives mixer voices for a scene object through ids: one for the main clip and a fixed array for
// one-shots. Setters store the value first and then push it to the voices, so a source without a
// mixer keeps its settings for the next Play. Starting a sound needs an active source, and
// disabling or destroying the source stops everything it started. The mixer is looked up afresh on
// each call and never cached here.
FAIRWAY_REGISTER_COMPONENT(AudioSource);

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  type.Field("clip", &AudioSource::clip_)
      .Field("loop", &AudioSource::loop_)
      .Field("volume", &AudioSource::volume_)
      .Field("pitch", &AudioSource::pitch_)
      .Field("outputAudioMixerGroup", &AudioSource::outputGroup_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("ignoreListenerVolume", &AudioSource::ignoreListenerVolume_)
      .Field("rolloffMode", &AudioSource::rolloffMode_)
      .Property("isPlaying", &AudioSource::IsPlaying)
      .Property("clipLength", &AudioSource::ClipLength)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("SetVolume", &AudioSource::SetVolume)
      .Operation("SetPitch", &AudioSource::SetPitch)
      .Operation("SetLoop", &AudioSource::SetLoop);
}

AudioMixer* AudioSource::Mixer() const {
  AudioSystem* audio = AudioSystem::Current();
  return audio != nullptr ? &audio->Mixer() : nullptr;
}

// An unknown name falls back to Master but stays in outputGroup_, so a group added later is found
// at the next lookup. warnedGroup_ holds the last name warned about, which keeps repeated plays
// from logging the same line; a different missing name warns again.
int32_t AudioSource::GroupIndex(AudioMixer& mixer) {
  if (outputGroup_.empty()) return AudioMixer::kMasterGroup;
  const int32_t group = mixer.FindGroup(outputGroup_);
  if (group >= 0) return group;
  if (warnedGroup_ != outputGroup_) {
    warnedGroup_ = outputGroup_;
    Log::Warning(fmt::format("AudioSource on \"{}\": no mixer group \"{}\", playing through Master", Object().Path(),
                             outputGroup_));
  }
  return AudioMixer::kMasterGroup;
}

bool AudioSource::CanPlay(const char* operation) const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning(fmt::format("AudioSource on \"{}\": {} ignored, the source is not active", Object().Path(), operation));
  return false;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // The name has to be read before the next line moves the pointer away.
  clip_.path = clip != nullptr ? clip->Name() : std::string();
  clip_.asset = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (AudioMixer* mixer = Mixer()) mixer->SetVoiceLoop(voice_, loop);
}

void AudioSource::SetVolume(float volume) {
  // Clamping alone would let not-a-number through, so non-finite values become silence.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  mixer->SetVoiceVolume(voice_, volume_);
  // Each one-shot keeps its own scale: at volume 0.5, a shot with scale 1.5 is set to 0.75.
  for (const OneShot& shot : oneShots_) mixer->SetVoiceVolume(shot.voice, volume_ * shot.scale);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  mixer->SetVoicePitch(voice_, pitch_);
  for (const OneShot& shot : oneShots_) mixer->SetVoicePitch(shot.voice, pitch_);
}

void AudioSource::SetOutputAudioMixerGroup(std::string group) {
  outputGroup_ = std::move(group);
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  const int32_t index = GroupIndex(*mixer);
  mixer->SetVoiceGroup(voice_, index);
  for (const OneShot& shot : oneShots_) mixer->SetVoiceGroup(shot.voice, index);
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  // Stopping first keeps a looping voice from sounding on after its id is overwritten, and gives
  // its place back before a new one is asked for.
  mixer->Stop(voice_);
  // The id comes back empty when there is no clip or no free voice, and IsPlaying then depends on
  // the one-shots alone.
  voice_ = mixer->Play({clip_.asset, volume_, pitch_, loop_, GroupIndex(*mixer)});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr || clip == nullptr) return;
  OneShot* slot = nullptr;
  for (OneShot& shot : oneShots_) {
    // A slot is free once its voice has ended, so finished shots need no separate cleanup.
    if (!mixer->IsPlaying(shot.voice)) {
      slot = &shot;
      break;
    }
  }
  if (slot == nullptr) {
    // The one that started first has sounded longest and is missed least.
    slot = &*std::min_element(oneShots_.begin(), oneShots_.end(), [](const OneShot& a, const OneShot& b) {
      return a.voice.generation < b.voice.generation;
    });
    mixer->Stop(slot->voice);
  }
  // The scale is kept in the slot so that a later SetVolume can work out the product again. It has
  // no upper limit: scale 3 at volume 0.5 plays at 1.5.
  slot->scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
  slot->voice = mixer->Play({std::move(clip), volume_ * slot->scale, pitch_, false, GroupIndex(*mixer)});
}

void AudioSource::Stop() {
  AudioMixer* mixer = Mixer();
  if (mixer != nullptr) {
    mixer->Stop(voice_);
    for (const OneShot& shot : oneShots_) mixer->Stop(shot.voice);
  }
  // The ids are cleared even when there is no mixer left to stop them on.
  voice_ = {};
  oneShots_ = {};
}

bool AudioSource::IsPlaying() const {
  const AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return false;
  if (mixer->IsPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [mixer](const OneShot& shot) { return mixer->IsPlaying(shot.voice); });
}

float AudioSource::ClipLength() const { return clip_.asset != nullptr ? clip_.asset->Length() : 0.0f; }

void AudioSource::OnEnable() {
  // Play checks IsActiveAndEnabled, so the source must already count as active when this hook
  // runs.
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace runtime
