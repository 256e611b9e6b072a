// Mixing, pitch resampling and the decibel arithmetic of the mixer.
#include "runtime/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {
// Pitch 0 would hold a voice forever and a huge one skips whole clips; the player never hears either.
constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 3.0f;

// NaN would slip through std::clamp because its comparisons are false, so it is tested first. NaN
// and infinity play at pitch 1, 5 plays at 3 and -1 at 0.01.
float SafePitch(float pitch) { return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f; }
// There is no upper limit: a volume above 1 amplifies, and Mix clamps the sum. NaN and infinity
// become silence.
float SafeVolume(float volume) { return std::isfinite(volume) ? std::max(volume, 0.0f) : 0.0f; }
}  // namespace

float AudioMixer::DecibelsToGain(float decibels) {
  // The negated test mutes NaN as well as levels at or below the limit.
  if (!(decibels > kMutedDecibels)) return 0.0f;
  // Twenty decibels are a factor of ten in amplitude: 0 gives 1 and 20, if the cap allows it,
  // gives 10.
  return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

AudioMixer::AudioMixer(int32_t sampleRate, int32_t voiceCapacity)
    : sampleRate_(std::max(sampleRate, 1)), voices_(static_cast<size_t>(std::max(voiceCapacity, 1))) {
  // A voice hands over at most one clip per ReleaseFinished call, so with this room the list does
  // not allocate while the lock is held.
  releasing_.reserve(voices_.size());
  // AddGroup stops at kMaxGroups, so the groups never move in memory and a name reference returned
  // by GroupName stays valid after its lock is released.
  groups_.reserve(kMaxGroups);
  groups_.push_back(Group{"Master", -1, 1, 0});
}

// Adding a name that exists returns its index and ignores the parent given. Otherwise the parent
// must already be there, which keeps its index below the child's; a bad parent or a full table
// gives -1.
int32_t AudioMixer::AddGroup(std::string name, int32_t parent) {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int32_t>(i);
  }
  if (groups_.size() >= kMaxGroups || parent < 0 || parent >= static_cast<int32_t>(groups_.size())) return -1;
  groups_.push_back(Group{std::move(name), parent, 1, 0});
  return static_cast<int32_t>(groups_.size() - 1);
}

int32_t AudioMixer::FindGroup(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

const std::string& AudioMixer::GroupName(int32_t group) const {
  std::lock_guard lock(mutex_);
  static const std::string unknown;
  return group >= 0 && group < static_cast<int32_t>(groups_.size()) ? groups_[static_cast<size_t>(group)].name
                                                                    : unknown;
}

int32_t AudioMixer::GroupCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int32_t>(groups_.size());
}

// This gain is a factor apart from the decibel volume that SetFloat sets; EffectiveGainLocked
// multiplies both. An unknown group is ignored.
void AudioMixer::SetGroupGain(int32_t group, float gain) {
  std::lock_guard lock(mutex_);
  if (group >= 0 && group < static_cast<int32_t>(groups_.size()))
    groups_[static_cast<size_t>(group)].gain = SafeVolume(gain);
}

float AudioMixer::GroupGain(int32_t group) const {
  std::lock_guard lock(mutex_);
  return group >= 0 && group < static_cast<int32_t>(groups_.size()) ? groups_[static_cast<size_t>(group)].gain : 0.0f;
}

float AudioMixer::EffectiveGain(int32_t group) const {
  std::lock_guard lock(mutex_);
  return EffectiveGainLocked(group);
}

// The caller must hold the lock. Multiplies the gains from the group up to the root: a group at
// gain 0.5 under a master with gain 1 and 20 decibels of cut gives 0.05, if that cut is above the
// mute limit. An unknown group gives 1, unlike GroupGain, which gives 0.
float AudioMixer::EffectiveGainLocked(int32_t group) const {
  float gain = 1;
  // Parents always come before their children, so the walk ends.
  while (group >= 0 && group < static_cast<int32_t>(groups_.size())) {
    const Group& g = groups_[static_cast<size_t>(group)];
    gain *= g.gain * DecibelsToGain(g.volumeDecibels);
    group = g.parent;
  }
  return gain;
}

// Exposing a name again points it at the new group. The index is checked here and groups are not
// removed, so SetFloat and GetFloat use it unchecked.
bool AudioMixer::ExposeParameter(std::string name, int32_t group) {
  std::lock_guard lock(mutex_);
  if (group < 0 || group >= static_cast<int32_t>(groups_.size())) return false;
  for (auto& [existing, target] : parameters_) {
    if (existing == name) {
      target = group;
      return true;
    }
  }
  parameters_.emplace_back(std::move(name), group);
  return true;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  std::lock_guard lock(mutex_);
  for (const auto& [existing, group] : parameters_) {
    if (existing == name) {
      // Stored as given; the mute limit and the cap apply only when it is turned into a gain, so
      // GetFloat returns the same number.
      groups_[static_cast<size_t>(group)].volumeDecibels = decibels;
      return true;
    }
  }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  std::lock_guard lock(mutex_);
  for (const auto& [existing, group] : parameters_) {
    if (existing == name) {
      decibels = groups_[static_cast<size_t>(group)].volumeDecibels;
      return true;
    }
  }
  return false;
}

AudioMixer::VoiceId AudioMixer::Play(const VoiceDefinition& definition) {
  // An empty clip must not get a voice: wrapping a loop takes the remainder by its length, which
  // would be 0.
  if (definition.clip == nullptr || definition.clip->FrameCount() == 0) return {};
  std::lock_guard lock(mutex_);
  // Takes the first free slot. With all of them busy the sound is dropped and an empty id
  // returned; no playing voice is cut off.
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& voice = voices_[i];
    if (voice.playing) continue;
    voice.clip = definition.clip;
    voice.position = 0;
    voice.volume = SafeVolume(definition.volume);
    voice.pitch = SafePitch(definition.pitch);
    voice.loop = definition.loop;
    voice.group = definition.group >= 0 && definition.group < static_cast<int32_t>(groups_.size()) ? definition.group
                                                                                                   : kMasterGroup;
    // The id pairs the slot with this number, so once the slot plays something else, an old id no
    // longer matches in Find and cannot stop or change the new sound. The counter skips 0 when it
    // wraps.
    voice.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    voice.playing = true;
    return VoiceId{static_cast<uint32_t>(i), voice.generation};
  }
  return {};
}

// Call with the lock held and use the pointer only under it. A finished voice or a reused slot
// gives null, which turns the setters into no-ops.
AudioMixer::Voice* AudioMixer::Find(VoiceId voice) {
  if (!voice || voice.index >= voices_.size()) return nullptr;
  Voice& found = voices_[voice.index];
  return found.playing && found.generation == voice.generation ? &found : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId voice) const { return const_cast<AudioMixer*>(this)->Find(voice); }

void AudioMixer::Stop(VoiceId voice) {
  std::lock_guard lock(mutex_);
  // The clip stays in the slot until ReleaseFinished collects it or Play replaces it.
  if (Voice* found = Find(voice)) found->playing = false;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  return Find(voice) != nullptr;
}

void AudioMixer::SetVoiceVolume(VoiceId voice, float volume) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->volume = SafeVolume(volume);
}

void AudioMixer::SetVoicePitch(VoiceId voice, float pitch) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->pitch = SafePitch(pitch);
}

void AudioMixer::SetVoiceLoop(VoiceId voice, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* found = Find(voice)) found->loop = loop;
}

void AudioMixer::SetVoiceGroup(VoiceId voice, int32_t group) {
  std::lock_guard lock(mutex_);
  // Falls back to the master group as Play does, so Mix can index its gains with voice.group
  // unchecked.
  if (group < 0 || group >= static_cast<int32_t>(groups_.size())) group = kMasterGroup;
  if (Voice* found = Find(voice)) found->group = group;
}

double AudioMixer::VoicePosition(VoiceId voice) const {
  std::lock_guard lock(mutex_);
  const Voice* found = Find(voice);
  // The position counts clip frames, so this is the time within the clip whatever the pitch: frame
  // 22050 of a 44100 Hz clip is 0.5. A voice that has ended gives -1.
  return found != nullptr ? found->position / found->clip->SampleRate() : -1.0;
}

int32_t AudioMixer::PlayingCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int32_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playing; }));
}

// Clip frames to move per output frame: a 22050 Hz clip at pitch 2 in a 44100 Hz mixer steps by 1,
// at pitch 1 by 0.5.
double AudioMixer::Step(const Voice& voice) const {
  return static_cast<double>(voice.pitch) * voice.clip->SampleRate() / sampleRate_;
}

// Adds to what is in the buffer, so Mix must clear it first, and needs the lock held.
void AudioMixer::MixVoice(Voice& voice, float gain, float* out, int32_t frames) {
  const AudioClip& clip = *voice.clip;
  const float* data = clip.Data();
  const int64_t count = clip.FrameCount();
  const auto length = static_cast<double>(count);
  const int32_t channels = clip.Channels();
  const double step = Step(voice);
  double position = voice.position;
  for (int32_t frame = 0; frame < frames; ++frame) {
    // Tested before reading, so the index below stays inside the clip.
    if (position >= length) {
      if (!voice.loop) {
        voice.playing = false;
        break;
      }
      // The remainder keeps the overshoot, so loops do not drift: in a clip of 100 frames, 101.5
      // goes on at 1.5.
      position = std::fmod(position, length);
    }
    const auto index = static_cast<int64_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    // Past the last frame a loop reads its start again and a one-shot fades into silence.
    const int64_t next = index + 1 < count ? index + 1 : (voice.loop ? 0 : -1);
    for (int32_t channel = 0; channel < kOutputChannels; ++channel) {
      // A mono clip feeds both output channels from its single one.
      const int32_t source = channels == 1 ? 0 : channel;
      const float a = data[index * channels + source];
      const float b = next >= 0 ? data[next * channels + source] : 0.0f;
      // Blends the two neighbouring frames: 0.2 and 0.6 at fraction 0.25 give 0.3.
      out[frame * kOutputChannels + channel] += (a + (b - a) * fraction) * gain;
    }
    position += step;
  }
  // A loop may be left at or past its end here; the next block wraps it before reading.
  voice.position = position;
  // A one-shot that ends exactly with the block is marked finished now, not a block later.
  if (voice.playing && !voice.loop && position >= length) voice.playing = false;
}

void AudioMixer::Mix(float* out, int32_t frames) {
  std::fill(out, out + static_cast<ptrdiff_t>(frames) * kOutputChannels, 0.0f);
  std::lock_guard lock(mutex_);
  std::array<float, kMaxGroups> groupGains{};
  // Worked out once per block under the lock, so all voices of a group get the same gain and the
  // parent walk is not repeated per voice.
  for (size_t i = 0; i < groups_.size(); ++i) groupGains[i] = EffectiveGainLocked(static_cast<int32_t>(i));
  for (Voice& voice : voices_) {
    if (!voice.playing) continue;
    MixVoice(voice, voice.volume * groupGains[static_cast<size_t>(voice.group)], out, frames);
  }
  // Clamped after the voices are summed, since together they can exceed the range: 0.8 and 0.7
  // make 1.5, which becomes 1.
  for (ptrdiff_t i = 0; i < static_cast<ptrdiff_t>(frames) * kOutputChannels; ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Moves the voices on without producing sound, by the same step and end rules as MixVoice; a
// change to one belongs in the other. From position 0 at step 1, 100 frames take a looping clip of
// 80 to 20 and end a one-shot.
void AudioMixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    if (!voice.playing) continue;
    const auto length = static_cast<double>(voice.clip->FrameCount());
    voice.position += Step(voice) * static_cast<double>(frames);
    if (voice.position < length) continue;
    if (voice.loop) {
      voice.position = std::fmod(voice.position, length);
    } else {
      voice.playing = false;
    }
  }
}

// Mixing only marks voices as finished; their clips are collected here. The list is cleared
// without the lock, so two threads must not call this at once.
void AudioMixer::ReleaseFinished() {
  {
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
      // Moving leaves the slot's pointer null, so a clip is not collected twice.
      if (!voice.playing && voice.clip != nullptr) releasing_.push_back(std::move(voice.clip));
    }
  }
  // The last owner of a clip frees it here, outside the lock the audio callback waits on.
  releasing_.clear();
}

}  // namespace runtime
