// The bar's fill, chip-away strip, flash, colour, shake and text.
#include "game/ui/progress_bar.h"

#include <fmt/format.h>

#include <algorithm>

#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/ui_tweens.h"

namespace game {
namespace {

// Turns a current and a maximum amount into a fraction and spreads it over the fill, strip, flash,
// colour and label. Setup comes first, as it fixes the maximum and lines every part up; reducing
// and increasing then change the amount and pass through SetFraction, whose _barPercentage the
// other steps read. After a loss the strip stays behind until the StartChipaway routine has shrunk
// it to the fill, and _chipawayInProgress tells the next loss whether a routine must be started.
void ScaleTo(const runtime::Handle<runtime::Image>& image, float fraction) {
  if (runtime::Image* target = image.Get()) target->Object().GetTransform().SetLocalScale({fraction, 1, 1});
}

// Keeps up to seven significant digits and drops trailing zeros: 50 prints as "50" and 12.5 as
// "12.5".
std::string Amount(float value) { return fmt::format("{:.7g}", value); }

}  // namespace

void ProgressBar::Describe(runtime::TypeBuilder<ProgressBar>& type) {
  type.Field("_barRectTransform", &ProgressBar::_barRectTransform)
      .Field("_fillImage", &ProgressBar::_fillImage)
      .Field("_barPercentage", &ProgressBar::_barPercentage)
      .Field("_currentFillAmount", &ProgressBar::_currentFillAmount)
      .Field("_maximumFillAmount", &ProgressBar::_maximumFillAmount)
      .Min(0)
      .Field("_visibilitySettings", &ProgressBar::_visibilitySettings)
      .Field("_configurationFlags", &ProgressBar::_configurationFlags)
      .Field("_chipawayImage", &ProgressBar::_chipawayImage)
      .Field("_chipawayDecreaseColor", &ProgressBar::_chipawayDecreaseColor)
      .Field("_chipawayStartDelay", &ProgressBar::_chipawayStartDelay)
      .Min(0)
      .Field("_chipawayDecayRate", &ProgressBar::_chipawayDecayRate)
      .Min(0)
      .Field("_flashImage", &ProgressBar::_flashImage)
      .Field("_flashImageActivationType", &ProgressBar::_flashImageActivationType)
      .Field("_flashImageAnimationAlpha", &ProgressBar::_flashImageAnimationAlpha)
      .Field("_flashImageAnimationDuration", &ProgressBar::_flashImageAnimationDuration)
      .Min(0)
      .Field("_flashImageAnimationEase", &ProgressBar::_flashImageAnimationEase)
      .Field("_gradient", &ProgressBar::_gradient)
      .Field("_shakeDuration", &ProgressBar::_shakeDuration)
      .Min(0)
      .Field("_shakeMagnitude", &ProgressBar::_shakeMagnitude)
      .Field("_text", &ProgressBar::_text)
      .Field("_textType", &ProgressBar::_textType)
      .Property("CurrentFillAmount", &ProgressBar::CurrentFillAmount)
      .Property("MaximumFillAmount", &ProgressBar::MaximumFillAmount)
      .Property("BarPercentage", &ProgressBar::BarPercentage)
      .Property("ChipawayBarPercentage", &ProgressBar::ChipawayBarPercentage)
      .Property("BarText", &ProgressBar::BarText);
}

bool ProgressBar::Has(ConfigurationFlags flag) const { return runtime::HasFlag(_configurationFlags, flag); }

void ProgressBar::SetBarVisible(bool visible) {
  // Switches the object of the wired root, which need not be the object this component sits on.
  if (runtime::RectTransform* root = _barRectTransform.Get()) root->Object().SetActive(visible);
}

void ProgressBar::SetFraction() {
  // With 30 of 120 the fraction is 0.25. The guard covers a maximum of 0 from the scene, which the
  // field's lower bound permits.
  _barPercentage = _maximumFillAmount > 0 ? _currentFillAmount / _maximumFillAmount : 0;
  ScaleTo(_fillImage, _barPercentage);
  if (Has(ConfigurationFlags::EnableGradient)) {
    if (runtime::Image* fill = _fillImage.Get()) fill->SetColor(_gradient.Evaluate(_barPercentage));
  }
}

std::string ProgressBar::BarText() const {
  // The cast drops decimals instead of rounding: 199 of 200 is 99.5 and shows as 99, so a bar just
  // short of full does not read 100.
  const int32_t percent = static_cast<int32_t>(_barPercentage * 100.0f);
  switch (_textType) {
    case BarTextType::CurrentPercentage:
      return fmt::format("{}%", percent);
    case BarTextType::CurrentPercentageAndTotalPercentage:
      return fmt::format("{}/100", percent);
    case BarTextType::CurrentAmount:
      return Amount(_currentFillAmount);
    case BarTextType::CurrentAmountAndMaxAmount:
      return Amount(_currentFillAmount) + "/" + Amount(_maximumFillAmount);
  }
  return {};
}

void ProgressBar::WriteText() {
  if (runtime::Label* label = _text.Get()) label->SetText(BarText());
}

void ProgressBar::Setup(float startingFillAmount, float maxFillAmount) {
  // Ends tweens on this object's transform, so movement left from before does not run on into the
  // new setup.
  runtime::Tweens::KillTarget(&Object().GetTransform());
  SetBarVisible(runtime::HasFlag(_visibilitySettings, StartFlags::StartEnabled));
  // A maximum of 0 would divide by zero everywhere after; a one-unit bar is the harmless reading.
  _maximumFillAmount = maxFillAmount > 0 ? maxFillAmount : 1;
  _currentFillAmount = std::clamp(startingFillAmount, 0.0f, _maximumFillAmount);
  // An exact comparison is enough, as the clamp returns the maximum itself for a start at or above
  // it: 150 of 100 becomes exactly 100. Coming after the StartEnabled step, hiding wins when both
  // flags are set.
  if (_currentFillAmount == _maximumFillAmount && runtime::HasFlag(_visibilitySettings, StartFlags::DisableWhenFull)) {
    SetBarVisible(false);
  }
  // Needs the new amount and maximum, and must come before the strip and flash copy
  // _barPercentage.
  SetFraction();
  _chipawayBarPercentage = _barPercentage;
  if (runtime::Image* chip = _chipawayImage.Get()) {
    chip->SetFillAmount(_barPercentage);
    chip->SetEnabled(Has(ConfigurationFlags::EnableChipaway));
  }
  ScaleTo(_chipawayImage, _barPercentage);
  ScaleTo(_flashImage, _barPercentage);
  _chipawayInProgress = false;
  if (runtime::Image* flash = _flashImage.Get()) {
    runtime::Tweens::KillTarget(flash);
    flash->SetEnabled(Has(ConfigurationFlags::EnableFlash));
  }
  if (runtime::Label* label = _text.Get()) label->SetEnabled(Has(ConfigurationFlags::EnableText));
  // Written even while the label is disabled, so the text is already right if the label is enabled
  // later.
  WriteText();
}

void ProgressBar::Flash() {
  runtime::Image* flash = _flashImage.Get();
  if (flash == nullptr) return;
  flash->SetFillAmount(_barPercentage);
  // A new flash replaces one still fading, so two fades do not pull at the same alpha.
  runtime::Tweens::KillTarget(flash);
  // The callback holds a handle because the image may be gone by then, and copies of the settings
  // so that it need not reach back into the bar.
  runtime::Handle<runtime::Image> target(flash);
  const float duration = _flashImageAnimationDuration;
  const runtime::Tween::Ease ease = _flashImageAnimationEase;
  // The fade of zero length jumps to the peak alpha; its completion starts the visible fade back
  // to 0.
  runtime::UiTweens::Fade(*flash, _flashImageAnimationAlpha, 0)
      .SetEase(runtime::Tween::Ease::Linear)
      .OnComplete([target, duration, ease]() {
        if (runtime::Image* image = target.Get()) runtime::UiTweens::Fade(*image, 0, duration).SetEase(ease);
      });
}

void ProgressBar::ReduceProgressBarAmount(float amount) {
  // Stops at 0: taking 50 from 30 leaves an empty bar.
  _currentFillAmount = std::max(_currentFillAmount - amount, 0.0f);
  // Brings back a bar that Setup hid for being full, as soon as something is missing.
  if (_currentFillAmount < _maximumFillAmount) SetBarVisible(true);
  SetFraction();
  // Further losses during a run need no new routine, because the running one reads _barPercentage
  // afresh on every step.
  if (Has(ConfigurationFlags::EnableChipaway) && !_chipawayInProgress) {
    _chipawayInProgress = true;
    StartRoutine(StartChipaway());
  }
  if (Has(ConfigurationFlags::EnableFlash) && runtime::HasFlag(_flashImageActivationType, ActivationType::OnDecrease)) {
    Flash();
  }
  if (Has(ConfigurationFlags::EnableShake)) {
    runtime::Tweens::ShakePosition(Object(), _shakeDuration, {_shakeMagnitude, _shakeMagnitude, 0}, 10, 90, true);
  }
  if (Has(ConfigurationFlags::EnableText)) WriteText();
}

void ProgressBar::IncreaseProgressBarAmount(float amount) {
  // Stops at the maximum: 90 plus 30 on a bar of 100 gives 100.
  _currentFillAmount = std::min(_currentFillAmount + amount, _maximumFillAmount);
  SetFraction();
  if (Has(ConfigurationFlags::EnableChipaway)) {
    // Moves the strip's value up with the fill. After a gain to 0.8, a loss to 0.6 lets the strip
    // run down from 0.8.
    _chipawayBarPercentage = _barPercentage;
    if (runtime::Image* chip = _chipawayImage.Get()) chip->SetFillAmount(_barPercentage);
    _chipawayInProgress = false;
  }
  if (Has(ConfigurationFlags::EnableFlash) && runtime::HasFlag(_flashImageActivationType, ActivationType::OnIncrease)) {
    Flash();
  }
  if (Has(ConfigurationFlags::EnableText)) WriteText();
}

runtime::Routine ProgressBar::StartChipaway() {
  const double delay = _chipawayStartDelay;
  co_await runtime::WaitSeconds{delay};
  // A rate of 0 or less would never reach the fill; such a strip simply snaps to it.
  while (_chipawayDecayRate > 0 && _chipawayBarPercentage >= _barPercentage) {
    // The rate is a share of the whole bar per second: at 0.1, a gap from 0.8 to 0.5 closes in
    // about three seconds.
    const float step = runtime::Time::DeltaTime() * _chipawayDecayRate;
    _chipawayBarPercentage -= step;
    ScaleTo(_chipawayImage, _chipawayBarPercentage);
    // Always at least one frame per step, also at time scale 0 when the step is 0.
    co_await runtime::NextFrame{};
  }
  // The loop ends only once the strip has gone below the fill, so the last step overshoots; this
  // sets it level again.
  _chipawayBarPercentage = _barPercentage;
  ScaleTo(_chipawayImage, _barPercentage);
  _chipawayInProgress = false;
}

FAIRWAY_REGISTER_COMPONENT(ProgressBar);

}  // namespace game
