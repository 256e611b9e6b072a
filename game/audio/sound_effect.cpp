// Playing a pooled sound effect and handing the player back once its sound has ended or it is cancelled.
#include "game/audio/sound_effect.h"

#include "game/audio/audio_controller.h"
#include "game/core/save_game_controller.h"
#include "game/pool/pool_controller.h"
#include "game/util/random_extension.h"
#include "runtime/audio/audio_source.h"
#include "runtime/core/game_object.h"

namespace game {
namespace {

constexpr double kSoundingCheckSeconds = 0.1;

// Zero with the effects switched off, so an effect routed to no group (straight to Master) is silent too.
float SavedEffectsVolume() {
  if (!AudioController::SoundEffectsEnabled()) return 0.0f;
  const SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? save->SaveGameData().SoundEffectsVolume : 1.0f;
}

}  // namespace

void SoundEffect::Describe(runtime::TypeBuilder<SoundEffect>& type) {
  type.Base<PooledObject>()
      .Property("Watching", &SoundEffect::Watching)
      .Operation("Play", &SoundEffect::Play)
      .Operation("Stop", &SoundEffect::Stop)
      .Operation("Cancel", &SoundEffect::Cancel);
}

void SoundEffect::Awake() {
  audioSource_ = Object().GetComponent<runtime::AudioSource>();
  if (audioSource_ == nullptr) {
    // The template should carry one; a player without a source would never sound and never come back.
    audioSource_ = Object().AddComponent<runtime::AudioSource>();
  }
  audioSource_->SetPlayOnAwake(false);
}

void SoundEffect::Setup() {
  if (audioSource_ == nullptr || soundEffectData_ == nullptr) return;
  if (audioSource_->IsPlaying()) return;
  audioSource_->SetVolume(SavedEffectsVolume());
  audioSource_->SetPitch(RandomExtension::RandomValueFromRange(soundEffectData_->PitchRange));
  audioSource_->SetOutputAudioMixerGroup(soundEffectData_->AudioMixerGroup);
  PlayClip();
}

void SoundEffect::Play() {
  if (audioSource_ == nullptr || soundEffectData_ == nullptr || !IsActiveAndEnabled()) return;
  PlayClip();
}

void SoundEffect::PlayClip() {
  audioSource_->PlayOneShot(soundEffectData_->AudioClip);
  StopRoutine(endOfSound_);
  const float clipSeconds = soundEffectData_->AudioClip ? soundEffectData_->AudioClip->Length() : 0.0f;
  endOfSound_ = StartRoutine(WaitForEndOfSound(clipSeconds));
}

// Real time: a paused game still lets its last sounds finish and their players come back. A repeating effect's
// player stays out, watching, until its holder cancels it or the pool takes it back.
runtime::Routine SoundEffect::WaitForEndOfSound(float clipSeconds) {
  const bool repeating =
      soundEffectData_ != nullptr &&
      runtime::HasFlag(soundEffectData_->SoundEffectFlags, game::SoundEffectData::ConfigurationFlags::AllowRepeating);
  do {
    co_await runtime::WaitRealSeconds(clipSeconds);
    while (audioSource_->IsPlaying()) co_await runtime::WaitRealSeconds(kSoundingCheckSeconds);
  } while (repeating);
  ReturnToPool();
}

void SoundEffect::Stop() {
  if (audioSource_ != nullptr) audioSource_->Stop();
  StopRoutine(endOfSound_);
}

void SoundEffect::Cancel() {
  Stop();
  ReturnToPool();
}

void SoundEffect::ReturnToPool() {
  StopRoutine(endOfSound_);
  PoolController* pool = PoolController::Instance();
  if (pool == nullptr || pool->IsFree(PoolController::DefaultType::AudioSource, &Object())) return;
  pool->ReturnPooledObject(PoolController::DefaultType::AudioSource, &Object());
}

FAIRWAY_REGISTER_COMPONENT(SoundEffect);

}  // namespace game
