// The simple bar's tweened fill, flash, colour, text and following.
#include "game/ui/progress_bar_view.h"

#include <fmt/format.h>

#include "runtime/core/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

// Shows a whole-number amount as a tweened fill with flash, colour and text, and can keep the bar
// at a target's position. UpdateProgressBar does the work for SetupProgressBar and for the
// fixed-percentage operations alike, storing the amounts first and then renewing the tweens from
// the resulting fraction. The fill goes to _barImage, whereas the colour goes to _barFillImage.
// Awake should come before the first update, because it picks up the colour used when the gradient
// is off.
void ProgressBarView::Describe(runtime::TypeBuilder<ProgressBarView>& type) {
  type.Field("_barImage", &ProgressBarView::_barImage)
      .Field("_barFillImage", &ProgressBarView::_barFillImage)
      .Field("_barFlashImage", &ProgressBarView::_barFlashImage)
      .Field("_barText", &ProgressBarView::_barText)
      .Field("_barFollowTargetEnabled", &ProgressBarView::_barFollowTargetEnabled)
      .Field("_barFollowTargetTransform", &ProgressBarView::_barFollowTargetTransform)
      .Field("_barFollowTargetBufferPosition", &ProgressBarView::_barFollowTargetBufferPosition)
      .Field("_barAnimationDuration", &ProgressBarView::_barAnimationDuration)
      .Min(0)
      .Field("_barAnimationEase", &ProgressBarView::_barAnimationEase)
      .Field("_barFlashImageEnabled", &ProgressBarView::_barFlashImageEnabled)
      .Field("_barFlashImageAnimationAlpha", &ProgressBarView::_barFlashImageAnimationAlpha)
      .Field("_barFlashImageAnimationDuration", &ProgressBarView::_barFlashImageAnimationDuration)
      .Min(0)
      .Field("_barFlashImageAnimationEase", &ProgressBarView::_barFlashImageAnimationEase)
      .Field("_barGradientEnabled", &ProgressBarView::_barGradientEnabled)
      .Field("_barGradient", &ProgressBarView::_barGradient)
      .Field("_barTextEnabled", &ProgressBarView::_barTextEnabled)
      .Field("_barTextType", &ProgressBarView::_barTextType)
      .Field("_barFillAmountOnStart", &ProgressBarView::_barFillAmountOnStart)
      .Range(0, 1)
      .Property("BarPercentage", &ProgressBarView::BarPercentage)
      .Property("CurrentBarAmount", &ProgressBarView::CurrentBarAmount)
      .Property("MaxBarAmount", &ProgressBarView::MaxBarAmount)
      .Operation("SetFollowTargetEnabled", &ProgressBarView::SetFollowTargetEnabled)
      .Operation("SetProgressBarTo0Percent", &ProgressBarView::SetProgressBarTo0Percent)
      .Operation("SetProgressBarTo10Percent", &ProgressBarView::SetProgressBarTo10Percent)
      .Operation("SetProgressBarTo20Percent", &ProgressBarView::SetProgressBarTo20Percent)
      .Operation("SetProgressBarTo30Percent", &ProgressBarView::SetProgressBarTo30Percent)
      .Operation("SetProgressBarTo40Percent", &ProgressBarView::SetProgressBarTo40Percent)
      .Operation("SetProgressBarTo50Percent", &ProgressBarView::SetProgressBarTo50Percent)
      .Operation("SetProgressBarTo60Percent", &ProgressBarView::SetProgressBarTo60Percent)
      .Operation("SetProgressBarTo70Percent", &ProgressBarView::SetProgressBarTo70Percent)
      .Operation("SetProgressBarTo80Percent", &ProgressBarView::SetProgressBarTo80Percent)
      .Operation("SetProgressBarTo90Percent", &ProgressBarView::SetProgressBarTo90Percent)
      .Operation("SetProgressBarTo100Percent", &ProgressBarView::SetProgressBarTo100Percent);
}

void ProgressBarView::Awake() {
  _rectTransform = runtime::Handle<runtime::RectTransform>(Object().GetComponent<runtime::RectTransform>());
  // Taken before an update can tint the image; afterwards the original colour could no longer be
  // read from it.
  if (runtime::Image* fill = _barFillImage.Get()) _barSourceColor = fill->GetColor();
  // Sets the picture directly, without a tween, and leaves the stored amounts and percentage as
  // they are.
  if (runtime::Image* bar = _barImage.Get()) bar->SetFillAmount(_barFillAmountOnStart);
}

void ProgressBarView::Update() {
  if (!_barFollowTargetEnabled) return;
  runtime::GameObject* target = _barFollowTargetTransform.Get();
  // With no target the bar stays where it was last placed.
  if (target == nullptr) return;
  // Written on every update while following, so a position set from elsewhere does not last.
  Object().GetTransform().SetPosition(target->GetTransform().Position() + _barFollowTargetBufferPosition);
}

void ProgressBarView::SetFollowTargetTargetTransform(runtime::GameObject* target) {
  // A null target clears the handle, which Update treats as nothing to follow; the enabled flag
  // keeps its value.
  _barFollowTargetTransform = target != nullptr ? target->Handle() : runtime::ObjectHandle{};
}

std::string ProgressBarView::BarText(float fraction) const {
  // Decimals are cut, not rounded: 2 of 3 gives 66. The fraction is not clamped either, so 150 of
  // 100 reads 150%.
  const int32_t percent = static_cast<int32_t>(fraction * 100.0f);
  switch (_barTextType) {
    case BarTextType::CurrentPercentage:
      return fmt::format("{}%", percent);
    case BarTextType::CurrentPercentageAndTotalPercentage:
      return fmt::format("{}/100", percent);
    case BarTextType::CurrentAmount:
      return std::to_string(_currentBarAmount);
    case BarTextType::CurrentAmountAndMaxAmount:
      return fmt::format("{}/{}", _currentBarAmount, _maxBarAmount);
  }
  return {};
}

void ProgressBarView::UpdateProgressBar(int32_t currentBarAmount, int32_t maxBarAmount) {
  // Stored first because BarText reads the amounts from these members, not from arguments.
  _currentBarAmount = currentBarAmount;
  _maxBarAmount = maxBarAmount;
  // A maximum of 0 reads as an empty bar rather than a division by zero.
  const float fraction =
      maxBarAmount != 0 ? static_cast<float>(currentBarAmount) / static_cast<float>(maxBarAmount) : 0.0f;
  // The old tween has to end before the new one starts, or both would write the same fill amount.
  barFillSequence_.Kill();
  if (runtime::Image* bar = _barImage.Get()) {
    barFillSequence_ = runtime::UiTweens::Fill(*bar, fraction, _barAnimationDuration).SetEase(_barAnimationEase);
  }
  if (_barFlashImageEnabled) {
    barFlashSequence_.Kill();
    if (runtime::Image* flash = _barFlashImage.Get()) {
      runtime::Handle<runtime::Image> target(flash);
      // The callback may outlive the bar or the image, so it holds handles to both and gives up if
      // either is gone.
      runtime::Handle<ProgressBarView> self(this);
      const float duration = _barFlashImageAnimationDuration;
      const runtime::Tween::Ease ease = _barFlashImageAnimationEase;
      // Jumps to the peak alpha with a fade of zero length; the fade the player sees starts from
      // its completion.
      barFlashSequence_ =
          runtime::UiTweens::Fade(*flash, _barFlashImageAnimationAlpha, 0).OnComplete([self, target, duration, ease]() {
            runtime::Image* image = target.Get();
            ProgressBarView* view = self.Get();
            if (image == nullptr || view == nullptr) return;
            // Kept in the same member as the first fade, so the next flash can kill whichever of
            // the two is running.
            view->barFlashSequence_ = runtime::UiTweens::Fade(*image, 0, duration).SetEase(ease);
          });
    }
  }
  barColorSequence_.Kill();
  if (runtime::Image* fill = _barFillImage.Get()) {
    // Evaluated at the target fraction, so the colour changes at once while the fill may still be
    // moving towards it.
    const runtime::Color colour = _barGradientEnabled ? _barGradient.Evaluate(fraction) : _barSourceColor;
    barColorSequence_ = runtime::UiTweens::Color(*fill, colour, 0);
  }
  // Switched-off text empties the label instead of disabling it, which also removes text from an
  // earlier update.
  if (runtime::Label* label = _barText.Get()) label->SetText(_barTextEnabled ? BarText(fraction) : std::string());
  // Holds the fraction the bar is heading for, not what the running tween shows at this moment.
  _barPercentage = fraction;
}

void ProgressBarView::SetupProgressBar(int32_t currentBarAmount, int32_t maxBarAmount) {
  // Borrows the two settings for one call and puts them back below, so later updates flash and
  // animate as configured.
  const bool flash = _barFlashImageEnabled;
  const float duration = _barAnimationDuration;
  _barFlashImageEnabled = false;
  // A duration of 0 makes the shared update put the fill in place without a visible run.
  _barAnimationDuration = 0;
  UpdateProgressBar(currentBarAmount, maxBarAmount);
  _barFlashImageEnabled = flash;
  _barAnimationDuration = duration;
}

FAIRWAY_REGISTER_COMPONENT(ProgressBarView);

}  // namespace game
