// The sound front's single instance and its bindable request.
#include "game/audio/audio_controller.h"

namespace game {

void AudioController::Describe(runtime::TypeBuilder<AudioController>& type) {
  type.Operation("PlaySoundEffect", &AudioController::PlaySoundEffect);
}

void AudioController::Awake() { ClaimInstance(this); }

void AudioController::OnDestroy() { ReleaseInstance(this); }

void AudioController::PlaySoundEffect(SoundEffectType) {}

FAIRWAY_REGISTER_COMPONENT(AudioController);

}  // namespace game
