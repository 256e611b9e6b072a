// The score counter's count-up.
#include "game/ui/ui_view_score.h"

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "runtime/core/time.h"

namespace game {
namespace {

int32_t Stored() {
  const SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? save->SaveGameData().Score : 0;
}

}  // namespace

void UIViewScore::Describe(runtime::TypeBuilder<UIViewScore>& type) {
  type.Field("_scoreText", &UIViewScore::_scoreText).Property("ScoreAmount", &UIViewScore::Shown);
}

void UIViewScore::Start() { Show(Stored()); }

void UIViewScore::Show(int32_t amount) {
  _scoreAmount = amount;
  if (runtime::Label* label = _scoreText.Get()) label->SetText(GameController::NumberToStringCommaNumber(amount));
}

void UIViewScore::UpdateScoreText(float duration) {
  StopRoutine(_animationCoroutine);
  _animationCoroutine = StartRoutine(ScoreCountToTarget(Stored(), duration));
}

runtime::Routine UIViewScore::ScoreCountToTarget(int32_t targetAmount, float duration) {
  const int32_t start = _scoreAmount;
  float timer = 0;
  while (timer < duration) {
    float t = timer / duration;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    const float value = static_cast<float>(start) + t * static_cast<float>(targetAmount - start);
    Show(static_cast<int32_t>(value));
    co_await runtime::NextFrame{};
    timer += runtime::Time::DeltaTime();
  }
  Show(targetAmount);
  _animationCoroutine = {};
}

FAIRWAY_REGISTER_COMPONENT(UIViewScore);

}  // namespace game
