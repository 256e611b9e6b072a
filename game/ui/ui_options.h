// The options screen: music and effects volumes and switches, fullscreen, sound in the background, camera
// shake, the tutorial and the reset; closing it saves.
#pragma once

#include "game/ui/ui_panel.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/toggle.h"

namespace game {

class UIOptions : public UIPanel {
 public:
  static void Describe(runtime::TypeBuilder<UIOptions>& type);
  UIController::UIType PanelType() const override { return UIController::UIType::Options; }

  void SetBackgroundMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);
  void SwitchBackgroundMusic();
  void SwitchSoundEffects();
  void SwitchTutorial();
  // The app's own switches, kept in the player's preferences rather than the save.
  void SwitchFullscreen();
  void SwitchBackgroundSound();
  void SwitchCameraShake();
  void ConfirmEnableTutorial();
  void ConfirmResetGame();
  // Puts the stored volumes into the audio and the widgets.
  void UpdateGameUI();
  void SetupBackgroundMusic();
  void SetupSoundEffects();

 protected:
  void Start() override;
  void OnDisplayed() override;
  void OnHidden() override;

 private:
  // The switches show the stored flags without raising their change events.
  void ShowSwitches();

  runtime::Handle<runtime::Slider> _backgroundMusicSlider;
  runtime::Handle<runtime::Slider> _soundEffectsSlider;
  runtime::Handle<runtime::Toggle> _backgroundMusicToggle;
  runtime::Handle<runtime::Toggle> _soundEffectsToggle;
  runtime::Handle<runtime::Toggle> _tutorialToggle;
  runtime::Handle<runtime::Toggle> _fullscreenToggle;
  runtime::Handle<runtime::Toggle> _backgroundSoundToggle;
  runtime::Handle<runtime::Toggle> _cameraShakeToggle;
};

}  // namespace game
