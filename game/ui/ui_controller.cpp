// The screen stack and the two round requests.
#include "game/ui/ui_controller.h"

#include "game/audio/audio_controller.h"
#include "game/core/world_controller.h"
#include "game/diagnostics/debug.h"

namespace game {
namespace {

void Click() {
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::ButtonClick);
  }
}

}  // namespace

void UIController::Describe(runtime::TypeBuilder<UIController>& type) {
  type.Field("_uiPause", &UIController::_uiPause)
      .Field("_uiShop", &UIController::_uiShop)
      .Property("ActiveUI", &UIController::ActiveUI)
      .Property("PreviousUI", &UIController::PreviousUI)
      .Property("PreviouslyUsedUI", &UIController::PreviouslyUsedUI)
      .Property("UIStack", &UIController::UIStack)
      .Operation("PushUI", &UIController::PushUI)
      .Operation("PopUI", &UIController::PopUI)
      .Operation("DisplayUIGame", &UIController::DisplayUIGame)
      .Operation("DisplayUIGameOver", &UIController::DisplayUIGameOver);
}

void UIController::Awake() {
  if (!ClaimInstance(this)) return;
  PushUI(UIType::Display);
}

void UIController::OnDestroy() { ReleaseInstance(this); }

void UIController::PushUI(UIType type) {
  _previousUI = _activeUI;
  _uiStack.push_back(type);
  _activeUI = type;
}

void UIController::PopUI() {
  _previouslyUsedUI = _activeUI;
  if (!_uiStack.empty()) _uiStack.pop_back();
  _activeUI = _uiStack.empty() ? UIType::Display : _uiStack.back();
}

void UIController::DisplayUIGame() {
  Click();
  if (_activeUI != UIType::GameOver && _activeUI != UIType::MainMenu && _activeUI != UIType::Display) {
    Debug::Log("The display for this UI is not implemented yet...");
    return;
  }
  if (_activeUI != UIType::Display) PopUI();
  PushUI(UIType::Game);
  if (WorldController* world = WorldController::Instance()) world->StartGame();
}

void UIController::DisplayUIGameOver() {
  Click();
  if (_activeUI != UIType::Game) {
    Debug::Log("The display for this UI is not implemented yet...");
    return;
  }
  PushUI(UIType::GameOver);
}

FAIRWAY_REGISTER_COMPONENT(UIController);

}  // namespace game
