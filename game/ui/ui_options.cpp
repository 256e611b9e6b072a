// The options screen: volumes, switches, and the tutorial and reset questions.
#include "game/ui/ui_options.h"

#include "game/audio/audio_controller.h"
#include "game/camera/camera_controller.h"
#include "game/core/save_game_controller.h"
#include "game/ui/focus_pause.h"
#include "game/ui/ui_confirm.h"
#include "runtime/platform/platform_services.h"

namespace game {
namespace {

// Connects the option widgets with the settings behind them. Volumes and the music, effects and
// tutorial flags live in the save record: the setters and switches change it in memory, and
// OnHidden writes it out. Fullscreen, background sound and camera shake are read from and set on
// the app, FocusPause and CameraController instead. Going the other way, UpdateGameUI and
// ShowSwitches copy the current values into the sliders and toggles.
void Click() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
}

// Points into the save controller's own record, so a change through it is what the next SaveGame
// writes. It is null while there is no save controller, and callers have to check for that.
SaveGameData* Record() {
  SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? &save->SaveGameData() : nullptr;
}

}  // namespace

void UIOptions::Describe(runtime::TypeBuilder<UIOptions>& type) {
  DescribePanel(type);
  type.Field("_backgroundMusicSlider", &UIOptions::_backgroundMusicSlider)
      .Field("_soundEffectsSlider", &UIOptions::_soundEffectsSlider)
      .Field("_backgroundMusicToggle", &UIOptions::_backgroundMusicToggle)
      .Field("_soundEffectsToggle", &UIOptions::_soundEffectsToggle)
      .Field("_tutorialToggle", &UIOptions::_tutorialToggle)
      .Field("_fullscreenToggle", &UIOptions::_fullscreenToggle)
      .Field("_backgroundSoundToggle", &UIOptions::_backgroundSoundToggle)
      .Field("_cameraShakeToggle", &UIOptions::_cameraShakeToggle)
      .Operation("SetBackgroundMusicVolume", &UIOptions::SetBackgroundMusicVolume)
      .Operation("SetSoundEffectsVolume", &UIOptions::SetSoundEffectsVolume)
      .Operation("SwitchBackgroundMusic", &UIOptions::SwitchBackgroundMusic)
      .Operation("SwitchSoundEffects", &UIOptions::SwitchSoundEffects)
      .Operation("SwitchTutorial", &UIOptions::SwitchTutorial)
      .Operation("SwitchFullscreen", &UIOptions::SwitchFullscreen)
      .Operation("SwitchBackgroundSound", &UIOptions::SwitchBackgroundSound)
      .Operation("SwitchCameraShake", &UIOptions::SwitchCameraShake)
      .Operation("ConfirmEnableTutorial", &UIOptions::ConfirmEnableTutorial)
      .Operation("ConfirmResetGame", &UIOptions::ConfirmResetGame)
      .Operation("UpdateGameUI", &UIOptions::UpdateGameUI);
}

void UIOptions::Start() {
  // This also sends the stored volumes to the audio, which OnDisplayed does not do again.
  UpdateGameUI();
  ShowSwitches();
}

// The switches are read afresh at each showing, since a value such as fullscreen can change while
// the screen is closed.
void UIOptions::OnDisplayed() { ShowSwitches(); }

void UIOptions::OnHidden() {
  // One write covers whatever was changed while the screen was open, so moving a slider does not
  // save at each step.
  if (SaveGameController* save = SaveGameController::Instance()) save->SaveGame();
}

// The audio and the record are updated independently: without a save controller the new volume
// still reaches the audio but is not kept.
void UIOptions::SetBackgroundMusicVolume(float volume) {
  if (AudioController* audio = AudioController::Instance()) audio->SetBackgroundMusicVolume(volume);
  if (SaveGameData* data = Record()) data->BackgroundMusicVolume = volume;
}

void UIOptions::SetSoundEffectsVolume(float volume) {
  if (AudioController* audio = AudioController::Instance()) audio->SetSoundEffectsVolume(volume);
  if (SaveGameData* data = Record()) data->SoundEffectsVolume = volume;
}

void UIOptions::SwitchBackgroundMusic() {
  Click();
  // Only the flag flips; the stored volume stays, so a volume of 0.6 is still 0.6 after switching
  // off and on again.
  if (SaveGameData* data = Record()) data->BackgroundMusicEnabled = !data->BackgroundMusicEnabled;
  SetupBackgroundMusic();
}

void UIOptions::SwitchSoundEffects() {
  Click();
  if (SaveGameData* data = Record()) data->SoundEffectsEnabled = !data->SoundEffectsEnabled;
  SetupSoundEffects();
}

void UIOptions::SwitchTutorial() {
  Click();
  if (SaveGameData* data = Record()) data->TutorialEnabled = !data->TutorialEnabled;
}

void UIOptions::SwitchFullscreen() {
  Click();
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  // The new mode is the opposite of what the app reports now, not of what the toggle shows, so a
  // toggle that is out of step cannot send the wrong request.
  if (platform != nullptr) platform->App().SetFullscreen(!platform->App().IsFullscreen());
  ShowSwitches();  // a window that refused keeps the switch where it was
}

void UIOptions::SwitchBackgroundSound() {
  Click();
  FocusPause::SetBackgroundSound(!FocusPause::BackgroundSound());
}

void UIOptions::SwitchCameraShake() {
  Click();
  CameraController::SetShakeEnabled(!CameraController::ShakeEnabled());
}

// Changes nothing by itself: the confirm dialog takes over from here. Without a UI controller or a
// dialog the press has no effect.
void UIOptions::ConfirmEnableTutorial() {
  if (UIController* ui = UIController::Instance()) {
    if (UIConfirm* confirm = ui->GetUIConfirm()) confirm->EnableTutorial();
  }
}

// As with the tutorial question, the reset is left to the confirm dialog and no record is touched
// here.
void UIOptions::ConfirmResetGame() {
  if (UIController* ui = UIController::Instance()) {
    if (UIConfirm* confirm = ui->GetUIConfirm()) confirm->ResetGame();
  }
}

void UIOptions::UpdateGameUI() {
  SetupBackgroundMusic();
  SetupSoundEffects();
}

void UIOptions::SetupBackgroundMusic() {
  const SaveGameData* data = Record();
  // Without a record there is no stored volume to apply, so the audio and the slider both keep
  // what they have.
  if (data == nullptr) return;
  if (AudioController* audio = AudioController::Instance())
    audio->SetBackgroundMusicVolume(data->BackgroundMusicVolume);
  // Set without notifying, as the value comes from the record: a change event could send it back
  // through SetBackgroundMusicVolume.
  if (runtime::Slider* slider = _backgroundMusicSlider.Get())
    slider->SetValueWithoutNotify(data->BackgroundMusicVolume);
}

void UIOptions::SetupSoundEffects() {
  const SaveGameData* data = Record();
  if (data == nullptr) return;
  if (AudioController* audio = AudioController::Instance()) audio->SetSoundEffectsVolume(data->SoundEffectsVolume);
  if (runtime::Slider* slider = _soundEffectsSlider.Get()) slider->SetValueWithoutNotify(data->SoundEffectsVolume);
}

void UIOptions::ShowSwitches() {
  const SaveGameData* data = Record();
  // Without a save record this leaves before any toggle is set, including the three whose values
  // come from elsewhere.
  if (data == nullptr) return;
  if (runtime::Toggle* toggle = _backgroundMusicToggle.Get())
    toggle->SetIsOnWithoutNotify(data->BackgroundMusicEnabled);
  if (runtime::Toggle* toggle = _soundEffectsToggle.Get()) toggle->SetIsOnWithoutNotify(data->SoundEffectsEnabled);
  if (runtime::Toggle* toggle = _tutorialToggle.Get()) toggle->SetIsOnWithoutNotify(data->TutorialEnabled);
  auto* platform = runtime::PlatformServices::CurrentOrNull();
  // With no platform services the switch shows off.
  if (runtime::Toggle* toggle = _fullscreenToggle.Get())
    toggle->SetIsOnWithoutNotify(platform != nullptr && platform->App().IsFullscreen());
  if (runtime::Toggle* toggle = _backgroundSoundToggle.Get())
    toggle->SetIsOnWithoutNotify(FocusPause::BackgroundSound());
  if (runtime::Toggle* toggle = _cameraShakeToggle.Get())
    toggle->SetIsOnWithoutNotify(CameraController::ShakeEnabled());
}

FAIRWAY_REGISTER_COMPONENT(UIOptions);

}  // namespace game
