// The game's sound: the looping music, pooled sound-effect players, and the music and effects levels of the
// mixer set from the saved volumes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/audio/audio_mixer_definition.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"

namespace runtime {
class AudioListener;
class AudioSource;
}  // namespace runtime

namespace game {

struct AudioAsset;
struct BackgroundMusicData;
class SoundEffect;

class AudioController : public runtime::Component, public runtime::Singleton<AudioController> {
 public:
  FAIRWAY_ENUM(SoundEffectType, ButtonClick = 0, MissionComplete = 1, MissionClaim = 2, CoinCollected = 3,
               PlayerAttack = 4, PlayerHit = 5, PlayerDeath = 6, GolfClub = 7, GolfBag = 8, Bomb = 9,
               BombExplosion = 10, GolfBallHit = 11, EggExplosion = 12, ItemPickup = 13, Flag = 14, Bush = 15);

  FAIRWAY_ENUM(ConfigurationFlags, None = 0, FollowTarget = 1, UsePositionalAudio = 2);

  static constexpr const char* kMusicParameter = "BGMControllerVolume";
  static constexpr const char* kEffectsParameter = "SFXControllerVolume";

  AudioController() { UsePhases(PhaseFlags::Update); }

  static void Describe(runtime::TypeBuilder<AudioController>& type);

  // The player that sounds, or null when nothing plays (privacy screen up, too soon after a scene load, a
  // single-source effect while another sounds, no data for the type, or no free player).
  SoundEffect* PlaySoundEffect(SoundEffectType type);
  // A channel whose switch is off stays at the silent level whatever the volume.
  void SetBackgroundMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);
  // Both groups silent, as for volume 0; SetAudioToNormalValue restores the saved volumes' levels.
  void StopAudio();
  void SetAudioToNormalValue();
  void SetupBackgroundMusic();
  void PlayBackgroundMusic();
  void StopBackgroundMusic();
  // The world states bind these: the menu has a loop of its own, the round its own; a switch starts the other
  // loop from its beginning, and asking for the one playing changes nothing.
  void PlayMenuMusic();
  void PlayRoundMusic();
  void SnapAudioListenerToTarget();

  // The stored switches of the options screen; on when there is no save store.
  static bool BackgroundMusicEnabled();
  static bool SoundEffectsEnabled();

  // The mixer level of a 0..1 volume: a curve that falls off like hearing does, floored at -80 dB at 0.
  static float VolumeToDecibels(float volume);

  const AudioAsset* GetAudioAsset() const { return _audioAsset.Get(); }
  runtime::AudioSource* BackgroundMusicAudioSource() const { return _backgroundMusicAudioSource.Get(); }
  const std::string& BackgroundMusicAudioMixerGroup() const { return _backgroundMusicAudioMixerGroup; }
  const std::string& SoundEffectsAudioMixerGroup() const { return _soundEffectsAudioMixerGroup; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool PrivacyShowing() const;
  void SetLevel(const char* parameter, float volume);
  void SwitchMusic(const BackgroundMusicData* music);
  bool AnyEffectSounding() const;
  float SecondsSinceSceneLoad();

  float _waitTimeSinceSceneLoad = 0.01f;
  runtime::Handle<runtime::AudioListener> _audioListener;
  runtime::AssetRef<runtime::AudioMixerDefinition> _audioMixer;
  runtime::AssetRef<AudioAsset> _audioAsset;
  runtime::Handle<runtime::AudioSource> _backgroundMusicAudioSource;
  std::string _backgroundMusicAudioMixerGroup;
  std::string _soundEffectsAudioMixerGroup;
  ConfigurationFlags _configurationFlags = ConfigurationFlags::None;
  runtime::ObjectHandle _followTargetTransform;
  runtime::Vec3 referenceVelocity_{};
  float _smoothingRate = 0.125f;

  std::string sceneName_;
  float sceneLoadedAt_ = 0;
  bool warnedParameter_ = false;
};

}  // namespace game

FAIRWAY_FLAGS(game::AudioController::ConfigurationFlags);
