// The coin counter's count-up.
#include "game/ui/ui_view_coin.h"

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "runtime/core/time.h"

namespace game {
namespace {

int32_t Stored() {
  const SaveGameController* save = SaveGameController::Instance();
  return save != nullptr ? save->SaveGameData().Coin : 0;
}

}  // namespace

void UIViewCoin::Describe(runtime::TypeBuilder<UIViewCoin>& type) {
  type.Field("_coinText", &UIViewCoin::_coinText).Property("CoinAmount", &UIViewCoin::Shown);
}

void UIViewCoin::Start() { Show(Stored()); }

void UIViewCoin::Show(int32_t amount) {
  _coinAmount = amount;
  if (runtime::Label* label = _coinText.Get()) label->SetText(GameController::NumberToStringCommaNumber(amount));
}

void UIViewCoin::UpdateCoinText(float duration) {
  StopRoutine(_animationCoroutine);
  _animationCoroutine = StartRoutine(CoinCountToTarget(Stored(), duration));
}

runtime::Routine UIViewCoin::CoinCountToTarget(int32_t targetAmount, float duration) {
  const int32_t start = _coinAmount;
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

FAIRWAY_REGISTER_COMPONENT(UIViewCoin);

}  // namespace game
