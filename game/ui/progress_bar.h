// The bar of the golfer and the enemies: fill, a lagging chip-away strip, flash, gradient colour, shake and text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/gradient.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Holds the settings and running values of a bar whose length is its current amount divided by its
// maximum. Setup applies the configuration flags to the images and label, after which losses and
// gains come in through the reduce and increase calls. The strip keeps a fraction of its own
// because it follows the fill with a delay.
class ProgressBar : public runtime::Component {
 public:
  // Each value is one bit, so they add up: chip-away with text is 1 + 16 = 17.
  FAIRWAY_ENUM(ConfigurationFlags, None = 0, EnableChipaway = 1, EnableFlash = 2, EnableGradient = 4, EnableShake = 8,
               EnableText = 16);
  // With both bits set the bar starts visible unless it starts full.
  FAIRWAY_ENUM(StartFlags, None = 0, StartEnabled = 1, DisableWhenFull = 2);
  // Chooses which changes set off the flash, and has an effect only together with EnableFlash.
  FAIRWAY_ENUM(ActivationType, None = 0, OnIncrease = 1, OnDecrease = 2);
  FAIRWAY_ENUM(BarTextType, CurrentPercentage = 0, CurrentPercentageAndTotalPercentage = 1, CurrentAmount = 2,
               CurrentAmountAndMaxAmount = 3);

  static void Describe(runtime::TypeBuilder<ProgressBar>& type);

  // The maximum must be above 0; the start is clamped into 0 … maximum.
  void Setup(float startingFillAmount, float maxFillAmount);
  // Takes the size of the loss as a positive number, in the units of the maximum.
  void ReduceProgressBarAmount(float amount);
  void IncreaseProgressBarAmount(float amount);
  runtime::Routine StartChipaway();

  float CurrentFillAmount() const { return _currentFillAmount; }
  float MaximumFillAmount() const { return _maximumFillAmount; }
  float BarPercentage() const { return _barPercentage; }
  float ChipawayBarPercentage() const { return _chipawayBarPercentage; }
  bool ChipawayInProgress() const { return _chipawayInProgress; }
  // The text the bar writes for its current values, whether or not its label shows it.
  std::string BarText() const;

 private:
  bool Has(ConfigurationFlags flag) const;
  void SetBarVisible(bool visible);
  void SetFraction();
  void Flash();
  void WriteText();

  runtime::Handle<runtime::RectTransform> _barRectTransform;
  runtime::Handle<runtime::Image> _fillImage;
  // Derived by SetFraction from the two amounts below; until that runs it keeps its default or
  // scene value.
  float _barPercentage = 1;
  float _currentFillAmount = 50;
  float _maximumFillAmount = 100;
  StartFlags _visibilitySettings = StartFlags::None;
  ConfigurationFlags _configurationFlags = ConfigurationFlags::None;
  runtime::Handle<runtime::Image> _chipawayImage;
  runtime::Color _chipawayDecreaseColor{1, 0, 0, 1};
  // Seconds between the loss that starts the routine and the strip's first move.
  float _chipawayStartDelay = 0.5f;
  // Share of the full bar per second, so 0.1 needs ten seconds for a whole bar.
  float _chipawayDecayRate = 0.1f;
  bool _chipawayInProgress = false;
  float _chipawayBarPercentage = 1;
  runtime::Handle<runtime::Image> _flashImage;
  ActivationType _flashImageActivationType = ActivationType::None;
  float _flashImageAnimationAlpha = 1;
  float _flashImageAnimationDuration = 0.15f;
  runtime::Tween::Ease _flashImageAnimationEase = runtime::Tween::Ease::Linear;
  runtime::Gradient _gradient;
  float _shakeDuration = 0;
  float _shakeMagnitude = 0;
  runtime::Handle<runtime::Label> _text;
  BarTextType _textType = BarTextType::CurrentPercentage;
};

}  // namespace game

// The three enums marked here hold combinable bits; BarTextType is a plain choice of one value and
// is not marked.
FAIRWAY_FLAGS(game::ProgressBar::ConfigurationFlags);
FAIRWAY_FLAGS(game::ProgressBar::StartFlags);
FAIRWAY_FLAGS(game::ProgressBar::ActivationType);
