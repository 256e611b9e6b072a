// The counters' shared count-up.
#include "game/ui/ui_count_up_label.h"

#include "game/core/game_controller.h"
#include "runtime/core/time.h"
#include "runtime/core/type_builder.h"

namespace game {

// Animates a label's number: each step of a count goes through Show, which records the amount even
// without a label, so a replacement count continues from the last one shown.
void UICountUpLabel::Show(int32_t amount) {
  shownAmount_ = amount;
  if (runtime::Label* label = text_.Get()) label->SetText(GameController::NumberToStringCommaNumber(amount));
}

void UICountUpLabel::CountToStored(float duration) {
  StopRoutine(animationCoroutine_);
  animationCoroutine_ = StartRoutine(CountToTarget(StoredAmount(), duration));
}

runtime::Routine UICountUpLabel::CountToTarget(int32_t targetAmount, float duration) {
  const int32_t start = shownAmount_;
  float timer = 0;
  while (timer < duration) {
    float t = timer / duration;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    // From 100 to 200 over 2 seconds, a timer of 0.5 gives 125.
    const float value = static_cast<float>(start) + t * static_cast<float>(targetAmount - start);
    Show(static_cast<int32_t>(value));
    co_await runtime::NextFrame{};
    timer += runtime::Time::DeltaTime();
  }
  // The loop draws only while timer is below duration, so the exact target is set here.
  Show(targetAmount);
}

}  // namespace game
