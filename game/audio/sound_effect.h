// A pooled sound-effect player: plays its data's clip once and goes back to its pool when the sound is over,
// unless its data repeats; then it stays out until it is cancelled.
#pragma once

#include "game/audio/sound_effect_data.h"
#include "game/pool/pooled_object.h"
#include "runtime/core/routine.h"

namespace runtime {
class AudioSource;
}

namespace game {

class SoundEffect : public PooledObject {
 public:
  static void Describe(runtime::TypeBuilder<SoundEffect>& type);

  // Plays the current data once with the saved effects volume and starts watching for the end of the sound.
  void Setup() override;
  // Back to the sound players' pool; safe to call on a player that is already back.
  void ReturnToPool() override;
  // The clip once more, watched from the start again.
  void Play();
  // Silences the player and stops watching; the holder keeps it (to play it again) until it cancels it.
  void Stop();
  // Stop, then back to the pool.
  void Cancel();

  runtime::AudioSource* AudioSource() const { return audioSource_; }
  // Points into the audio asset, which outlives every player.
  const game::SoundEffectData* SoundEffectData() const { return soundEffectData_; }
  void SetSoundEffectData(const game::SoundEffectData* data) { soundEffectData_ = data; }
  bool Watching() const { return static_cast<bool>(endOfSound_); }

 protected:
  void Awake() override;

 private:
  void PlayClip();
  runtime::Routine WaitForEndOfSound(float clipSeconds);

  runtime::AudioSource* audioSource_ = nullptr;
  const game::SoundEffectData* soundEffectData_ = nullptr;
  runtime::RoutineHandle endOfSound_;
};

}  // namespace game
