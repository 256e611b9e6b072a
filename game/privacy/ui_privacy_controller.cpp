// The returning player's path through the age gate.
#include "game/privacy/ui_privacy_controller.h"

#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_options.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"

namespace game {

void UIPrivacyController::Describe(runtime::TypeBuilder<UIPrivacyController>& type) {
  type.Field("_debugAgeRangeType", &UIPrivacyController::_debugAgeRangeType)
      .Field("_portraitContainerGameObject", &UIPrivacyController::_portraitContainerGameObject)
      .Property("AgeRange", &UIPrivacyController::AgeRange)
      .Property("DebugAgeRangeType", &UIPrivacyController::DebugAgeRangeType)
      .Operation("DisplayPrivacy", &UIPrivacyController::DisplayPrivacy)
      .Operation("SetDebugAgeRangeType", &UIPrivacyController::SetDebugAgeRangeType);
}

void UIPrivacyController::Awake() {
  if (!instance_) instance_ = runtime::Handle<UIPrivacyController>(this);
  if (runtime::GameObject* panel = _portraitContainerGameObject.Get()) panel->SetActive(false);
  if (AudioController* audio = AudioController::Instance()) audio->StopAudio();
  if (const SaveGameController* save = SaveGameController::Instance())
    _ageRangeType = save->SaveGameData().AgeRangeType;
  const GameController* gameController = GameController::Instance();
  if (gameController != nullptr && gameController->Build() == GameController::BuildType::DebugBuild) {
    _ageRangeType = _debugAgeRangeType;
  }
}

void UIPrivacyController::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void UIPrivacyController::Start() {
  if (instance_.Get() != this) return;
  if (AudioController* audio = AudioController::Instance()) audio->StopAudio();
  DisplayPrivacy();
}

void UIPrivacyController::DisplayPrivacy() {
  // Until the question can be asked, a player with no answer is taken as thirteen or older for this run only;
  // nothing is stored, so the real gate still asks on a later start.
  if (_ageRangeType == AgeRangeType::None) _ageRangeType = AgeRangeType::OlderThanThirteen;
  SetupScene();
  UIController* ui = UIController::Instance();
  if (ui == nullptr) return;
  if (ui->FirstUI() == UIController::FirstUIType::Game) {
    ui->DisplayUIGame();
  } else {
    ui->DisplayUIMainMenu();
  }
}

void UIPrivacyController::SetupScene() {
  UIController* ui = UIController::Instance();
  if (ui == nullptr) return;
  if (UIOptions* options = ui->GetUIOptions()) options->UpdateGameUI();
  if (AudioController* audio = AudioController::Instance()) {
    audio->StopBackgroundMusic();
    audio->PlayBackgroundMusic();
  }
}

FAIRWAY_REGISTER_COMPONENT(UIPrivacyController);

}  // namespace game
