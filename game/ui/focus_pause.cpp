// Listens to the app's focus and background events and silences the mixer's master while away.
#include "game/ui/focus_pause.h"

#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/audio_system.h"
#include "runtime/core/application.h"
#include "runtime/platform/platform_services.h"

namespace game {

FocusPause::FocusPause() {
  token_ = runtime::Application::AddListener([this](runtime::Application::Event event) {
    using Event = runtime::Application::Event;
    if (event == Event::FocusLost || event == Event::Pausing) {
      if (away_) return;
      away_ = true;
      lossPending_ = true;
      if (!BackgroundSound()) Silence(true);
    } else if (event == Event::FocusGained || event == Event::Resumed) {
      if (!away_) return;
      away_ = false;
      Silence(false);
    }
  });
}

FocusPause::~FocusPause() {
  runtime::Application::RemoveListener(token_);
  if (away_) Silence(false);
}

bool FocusPause::TakeLoss() {
  const bool pending = lossPending_;
  lossPending_ = false;
  return pending;
}

bool FocusPause::BackgroundSound() {
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  return platform != nullptr && platform->Prefs().GetBool(kBackgroundSoundPreference, false);
}

void FocusPause::SetBackgroundSound(bool on) {
  if (auto* platform = runtime::PlatformServices::CurrentOrNull()) {
    platform->Prefs().SetBool(kBackgroundSoundPreference, on);
  }
}

void FocusPause::Silence(bool silent) {
  // The master group sits above the music and effects levels the options and the ads set, so neither is
  // disturbed and both come back as they were.
  if (runtime::AudioSystem* audio = runtime::AudioSystem::Current()) {
    audio->Mixer().SetGroupGain(runtime::AudioMixer::kMasterGroup, silent ? 0.0f : 1.0f);
  }
}

}  // namespace game
