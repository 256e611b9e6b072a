// The music source, sound-effect requests through the pool, the mixer levels and the listener's follow.
#include "game/audio/audio_controller.h"

#include <fmt/format.h>

#include <cmath>

#include "game/audio/audio_asset.h"
#include "game/audio/sound_effect.h"
#include "game/core/save_game_controller.h"
#include "game/diagnostics/debug.h"
#include "game/pool/pool_controller.h"
#include "game/ui/ui_controller.h"
#include "game/util/random_extension.h"
#include "runtime/audio/audio_listener.h"
#include "runtime/audio/audio_source.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/smooth_damp.h"
#include "runtime/core/time.h"

namespace game {
namespace {

// Small device buffers keep a swing's sound on the frame of the swing.
constexpr int32_t kDspBufferSize = 64;
// The exponent of the volume curve in VolumeToDecibels, not a logarithm base.
constexpr float kEuler = 2.7182817f;

}  // namespace

void AudioController::Describe(runtime::TypeBuilder<AudioController>& type) {
  type.Field("_waitTimeSinceSceneLoad", &AudioController::_waitTimeSinceSceneLoad)
      .Min(0)
      .Field("_audioMixer", &AudioController::_audioMixer)
      .Field("_audioAsset", &AudioController::_audioAsset)
      .Field("_backgroundMusicAudioMixerGroup", &AudioController::_backgroundMusicAudioMixerGroup)
      .Field("_soundEffectsAudioMixerGroup", &AudioController::_soundEffectsAudioMixerGroup)
      .Field("_configurationFlags", &AudioController::_configurationFlags)
      .Field("_followTargetTransform", &AudioController::_followTargetTransform)
      .Field("_smoothingRate", &AudioController::_smoothingRate)
      .Min(0)
      .Operation("PlaySoundEffect", &AudioController::PlaySoundEffect)
      .Operation("SetBackgroundMusicVolume", &AudioController::SetBackgroundMusicVolume)
      .Operation("SetSoundEffectsVolume", &AudioController::SetSoundEffectsVolume)
      .Operation("StopAudio", &AudioController::StopAudio)
      .Operation("SetAudioToNormalValue", &AudioController::SetAudioToNormalValue)
      .Operation("PlayBackgroundMusic", &AudioController::PlayBackgroundMusic)
      .Operation("StopBackgroundMusic", &AudioController::StopBackgroundMusic)
      .Operation("PlayMenuMusic", &AudioController::PlayMenuMusic)
      .Operation("PlayRoundMusic", &AudioController::PlayRoundMusic)
      .Operation("SnapAudioListenerToTarget", &AudioController::SnapAudioListenerToTarget);
}

// A second controller fails the claim and leaves before it adds a listener, resets the device or
// makes a music source, so only the claiming instance sets up sound.
void AudioController::Awake() {
  if (!ClaimInstance(this)) return;
  auto* listener = Object().GetComponent<runtime::AudioListener>();
  if (listener == nullptr) listener = Object().AddComponent<runtime::AudioListener>();
  _audioListener = listener;
  // Starts the scene clock here, so the first call of SecondsSinceSceneLoad measures from this
  // moment instead of seeing a scene change.
  sceneName_ = runtime::Engine::Current().Scenes().ActiveSceneName();
  sceneLoadedAt_ = runtime::Time::UnscaledTime();

  // The current settings are copied and only the buffer size is changed, so the rest go back as
  // they were. The reset comes before the mixer is applied and before the music source exists.
  if (runtime::AudioSystem* audio = runtime::AudioSystem::Current()) {
    runtime::AudioSettings settings = audio->Configuration();
    settings.dspBufferSize = kDspBufferSize;
    audio->Reset(settings);
    if (_audioMixer) audio->ApplyMixer(*_audioMixer.Get(), _audioMixer.path);
  }
  // Neither gap stops the set-up. Without the asset the music source is still made but has no
  // clip, so PlayBackgroundMusic returns early, and PlaySoundEffect returns null.
  if (!_audioMixer) Debug::LogWarning("AudioController: no audio mixer is set, music and effects play through Master");
  if (!_audioAsset) Debug::LogError("AudioController: no audio asset is set, nothing will sound");
  // Must come before PlayBackgroundMusic, which only starts a source that already exists.
  SetupBackgroundMusic();
  // The stored switches and volumes hold from the first frame, before any screen puts them into its widgets.
  SetAudioToNormalValue();
  PlayBackgroundMusic();
}

void AudioController::OnDestroy() { ReleaseInstance(this); }

// With no UI controller the privacy screen counts as not showing. PlaySoundEffect and Update ask
// this; the music methods themselves do not.
bool AudioController::PrivacyShowing() const {
  const UIController* ui = UIController::Instance();
  return ui != nullptr && ui->ActiveUI() == UIController::UIType::Privacy;
}

// ---- levels ---------------------------------------------------------------------------------------------------

float AudioController::VolumeToDecibels(float volume) {
  // Raising the volume to this power before taking decibels gives about 54.4 * log10(volume): 1
  // gives 0 dB, 0.5 about -16.4 dB and 0.1 about -54.4 dB.
  const float power = std::pow(volume, kEuler);
  // The logarithm of 0 is minus infinity, so 0 takes the fixed branch: 20 * log10(0.0001) = -80
  // dB. A negative volume makes pow return NaN, which fails the comparison and ends at -80 dB too.
  return power > 0.0f ? 20.0f * std::log10(power) : 20.0f * std::log10(0.0001f);
}

// Without an audio system the level is dropped, not kept for later. One flag covers both
// parameters, so a mixer that lacks them logs a single warning instead of one for each volume
// change.
void AudioController::SetLevel(const char* parameter, float volume) {
  runtime::AudioSystem* audio = runtime::AudioSystem::Current();
  if (audio == nullptr) return;
  if (!audio->Mixer().SetFloat(parameter, VolumeToDecibels(volume)) && !warnedParameter_) {
    warnedParameter_ = true;
    Debug::LogWarning(fmt::format("AudioController: the mixer exposes no parameter \"{}\"", parameter));
  }
}

// A channel switched off in the options stays silent whatever its slider says, until it is switched on again.
void AudioController::SetBackgroundMusicVolume(float volume) {
  // The switch is read at the time of the call, so flipping it in the save data is heard only
  // after the next call that sets this level.
  SetLevel(kMusicParameter, BackgroundMusicEnabled() ? volume : 0.0f);
}

void AudioController::SetSoundEffectsVolume(float volume) {
  SetLevel(kEffectsParameter, SoundEffectsEnabled() ? volume : 0.0f);
}

bool AudioController::BackgroundMusicEnabled() {
  const SaveGameController* save = SaveGameController::Instance();
  return save == nullptr || save->SaveGameData().BackgroundMusicEnabled;
}

bool AudioController::SoundEffectsEnabled() {
  const SaveGameController* save = SaveGameController::Instance();
  return save == nullptr || save->SaveGameData().SoundEffectsEnabled;
}

// Only mixer levels change: the sources keep running and the saved volumes are untouched. Music
// that is playing goes on unheard and comes back further along its loop.
void AudioController::StopAudio() {
  SetBackgroundMusicVolume(0);
  SetSoundEffectsVolume(0);
}

void AudioController::SetAudioToNormalValue() {
  const SaveGameController* save = SaveGameController::Instance();
  // With no save store both channels get volume 1, which is 0 dB.
  SetBackgroundMusicVolume(save != nullptr ? save->SaveGameData().BackgroundMusicVolume : 1.0f);
  SetSoundEffectsVolume(save != nullptr ? save->SaveGameData().SoundEffectsVolume : 1.0f);
}

// ---- music ----------------------------------------------------------------------------------------------------

void AudioController::SetupBackgroundMusic() {
  if (_backgroundMusicAudioSource) return;  // made once, never replaced
  // The source sits on the listener's object, so the two move together when Update or a snap moves
  // that object.
  runtime::GameObject& host = _audioListener ? _audioListener->Object() : Object();
  auto* source = host.AddComponent<runtime::AudioSource>();
  source->SetPlayOnAwake(false);
  source->Stop();
  source->SetRolloff(runtime::AudioSource::RolloffMode::Linear);
  source->SetLoop(true);
  if (const AudioAsset* asset = _audioAsset.Get()) {
    const BackgroundMusicData& music = asset->BackgroundMusicData;
    source->SetVolume(music.Volume);
    // The pitch is drawn only here. SwitchMusic does not draw again, so a menu loop plays at the
    // pitch drawn from the round music's range.
    source->SetPitch(RandomExtension::RandomValueFromRange(music.PitchRange));
    source->SetClip(music.AudioClip);
    source->SetOutputAudioMixerGroup(music.AudioMixerGroup);
  }
  source->SetIgnoreListenerVolume(true);
  _backgroundMusicAudioSource = source;
}

void AudioController::PlayBackgroundMusic() {
  runtime::AudioSource* source = _backgroundMusicAudioSource.Get();
  // Update calls this every frame, so a source that is already playing must be left alone or the
  // loop would restart each time.
  if (source == nullptr || !source->Clip() || source->IsPlaying()) return;
  source->Play();
}

void AudioController::StopBackgroundMusic() {
  if (runtime::AudioSource* source = _backgroundMusicAudioSource.Get()) source->Stop();
}

void AudioController::PlayMenuMusic() {
  const AudioAsset* asset = _audioAsset.Get();
  // Null tells SwitchMusic to do nothing, which is how the round's music carries on when the menu
  // has no clip.
  SwitchMusic(asset != nullptr && asset->MenuMusicData.AudioClip ? &asset->MenuMusicData : nullptr);
}

void AudioController::PlayRoundMusic() {
  const AudioAsset* asset = _audioAsset.Get();
  SwitchMusic(asset != nullptr ? &asset->BackgroundMusicData : nullptr);
}

void AudioController::SwitchMusic(const BackgroundMusicData* music) {
  runtime::AudioSource* source = _backgroundMusicAudioSource.Get();
  if (source == nullptr || music == nullptr || !music->AudioClip) return;
  // The same clip keeps its place in the loop and is only started if it was not playing. Records
  // that share a clip therefore count as the same music.
  if (source->Clip().asset == music->AudioClip.asset) {
    PlayBackgroundMusic();
    return;
  }
  // The old loop is stopped first, so it is never heard with the new volume or mixer group.
  source->Stop();
  source->SetVolume(music->Volume);
  source->SetClip(music->AudioClip);
  source->SetOutputAudioMixerGroup(music->AudioMixerGroup);
  source->Play();
}

// ---- effects --------------------------------------------------------------------------------------------------

float AudioController::SecondsSinceSceneLoad() {
  const std::string& active = runtime::Engine::Current().Scenes().ActiveSceneName();
  // Unscaled time is used, so the wait also passes while the game is paused. If a new scene name
  // is noticed at 12.0 s the result is 0, and at 12.5 s it is 0.5.
  if (active != sceneName_) {
    sceneName_ = active;
    sceneLoadedAt_ = runtime::Time::UnscaledTime();
  }
  return runtime::Time::UnscaledTime() - sceneLoadedAt_;
}

bool AudioController::AnyEffectSounding() const {
  // PlaySoundEffect makes each player a child of this object, so the active children are the
  // players in use. The audio source is not asked: a player that was stopped but is still held
  // active counts as sounding.
  for (runtime::ObjectHandle handle : Object().Children()) {
    const runtime::GameObject* child = handle.Get();
    if (child != nullptr && child->ActiveSelf() && child->GetComponent<SoundEffect>() != nullptr) return true;
  }
  return false;
}

SoundEffect* AudioController::PlaySoundEffect(SoundEffectType type) {
  if (PrivacyShowing()) return nullptr;
  const AudioAsset* asset = _audioAsset.Get();
  if (asset == nullptr) return nullptr;
  const auto found = asset->SoundEffectDictionary.find(type);
  if (found == asset->SoundEffectDictionary.end()) {
    Debug::LogError(fmt::format("AudioController: the audio asset has no sound effect {}", runtime::EnumName(type)));
    return nullptr;
  }
  const SoundEffectData& data = found->second;
  // Checked after the lookup, so a type without data is logged even during the wait. With the
  // default 0.01 s, a request in the frame that notices a new scene is refused.
  if (SecondsSinceSceneLoad() < _waitTimeSinceSceneLoad) return nullptr;
  // Any active effect blocks a single-source one, not just one of its own type. Effects without
  // the flag skip the test and may overlap.
  if (runtime::HasFlag(data.SoundEffectFlags, SoundEffectData::ConfigurationFlags::AllowOnlyOneSource) &&
      AnyEffectSounding()) {
    return nullptr;
  }
  PoolController* pool = PoolController::Instance();
  if (pool == nullptr) return nullptr;
  runtime::GameObject* player = pool->GetPooledObject(PoolController::DefaultType::AudioSource);
  if (player == nullptr) return nullptr;
  auto* effect = player->GetComponent<SoundEffect>();
  if (effect == nullptr) {
    Debug::LogError("AudioController: the sound players' template has no SoundEffect");
    // The player is already taken from the pool, so it has to go back here, or each failed request
    // would use one up.
    pool->ReturnPooledObject(PoolController::DefaultType::AudioSource, player);
    return nullptr;
  }
  // The order matters: the player is active before Setup starts its sound and the routine that
  // later returns it, and the data is set before Setup, which does nothing without data.
  player->SetActive(true);
  player->SetParent(&Object());
  effect->SetSoundEffectData(&data);
  effect->Setup();
  return effect;
}

// ---- follow ---------------------------------------------------------------------------------------------------

void AudioController::Update() {
  // Notices a scene change on its first frame, not at the first sound request after it.
  SecondsSinceSceneLoad();
  // The privacy screen holds back both the music check and the follow, while the scene clock above
  // keeps running.
  if (PrivacyShowing()) return;
  PlayBackgroundMusic();
  if (!runtime::HasFlag(_configurationFlags, ConfigurationFlags::FollowTarget)) return;
  const runtime::GameObject* target = _followTargetTransform.Get();
  // No log here, since a missing target would repeat it every frame; SnapAudioListenerToTarget,
  // called on request, does report it.
  if (target == nullptr) return;
  runtime::Transform& own = GetTransform();
  const runtime::Vec3 at = own.Position();
  const runtime::Vec3 goal = target->GetTransform().Position();
  const float dt = runtime::Time::DeltaTime();
  // Each axis is smoothed on its own and keeps its speed in referenceVelocity_ from one frame to
  // the next, so that field must not be shared with other motion.
  own.SetPosition({runtime::SmoothDamp(at.x, goal.x, referenceVelocity_.x, _smoothingRate, dt),
                   runtime::SmoothDamp(at.y, goal.y, referenceVelocity_.y, _smoothingRate, dt),
                   runtime::SmoothDamp(at.z, goal.z, referenceVelocity_.z, _smoothingRate, dt)});
}

void AudioController::SnapAudioListenerToTarget() {
  if (!runtime::HasFlag(_configurationFlags, ConfigurationFlags::FollowTarget)) return;
  const runtime::GameObject* target = _followTargetTransform.Get();
  if (target == nullptr) {
    Debug::LogError("No Follow Target Specified, ignoring method call");
    return;
  }
  GetTransform().SetPosition(target->GetTransform().Position());
}

FAIRWAY_REGISTER_COMPONENT(AudioController);

}  // namespace game
