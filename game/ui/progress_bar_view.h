// A simpler bar with a tweened fill and whole-number amounts that can hang over a target in the world.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/gradient.h"
#include "runtime/tween/tween.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Keeps the settings, last amounts and running tweens of a bar that shows whole numbers. Callers
// normally place the first values with SetupProgressBar and report changes through
// UpdateProgressBar, which replaces the tweens held here. Following a target is separate from the
// amounts and happens in Update, using the target, the offset and the enabled flag.
class ProgressBarView : public runtime::Component {
 public:
  // Unlike the amounts, the two percentage forms are computed from the fraction: 30 of 120 shows
  // as 25% or 25/100.
  FAIRWAY_ENUM(BarTextType, CurrentPercentage = 0, CurrentPercentageAndTotalPercentage = 1, CurrentAmount = 2,
               CurrentAmountAndMaxAmount = 3);

  // Asks for the update phase, which the following of the target runs in.
  ProgressBarView() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<ProgressBarView>& type);

  // Shows the amounts at once, without a flash.
  void SetupProgressBar(int32_t currentBarAmount, int32_t maxBarAmount);
  // Amounts are taken as given, without clamping; a maximum of 0 shows an empty bar.
  void UpdateProgressBar(int32_t currentBarAmount, int32_t maxBarAmount);
  void SetFollowTargetEnabled(bool enabled) { _barFollowTargetEnabled = enabled; }
  // Null is allowed and stops the following.
  void SetFollowTargetTargetTransform(runtime::GameObject* target);
  void SetFollowTargetTargetBufferPosition(runtime::Vec3 offset) { _barFollowTargetBufferPosition = offset; }
  // This and the operations below take no argument, and they replace the stored amounts too: the
  // maximum becomes 100.
  void SetProgressBarTo0Percent() { UpdateProgressBar(0, 100); }
  void SetProgressBarTo10Percent() { UpdateProgressBar(10, 100); }
  void SetProgressBarTo20Percent() { UpdateProgressBar(20, 100); }
  void SetProgressBarTo30Percent() { UpdateProgressBar(30, 100); }
  void SetProgressBarTo40Percent() { UpdateProgressBar(40, 100); }
  void SetProgressBarTo50Percent() { UpdateProgressBar(50, 100); }
  void SetProgressBarTo60Percent() { UpdateProgressBar(60, 100); }
  void SetProgressBarTo70Percent() { UpdateProgressBar(70, 100); }
  void SetProgressBarTo80Percent() { UpdateProgressBar(80, 100); }
  void SetProgressBarTo90Percent() { UpdateProgressBar(90, 100); }
  void SetProgressBarTo100Percent() { UpdateProgressBar(100, 100); }

  float BarPercentage() const { return _barPercentage; }
  int32_t CurrentBarAmount() const { return _currentBarAmount; }
  int32_t MaxBarAmount() const { return _maxBarAmount; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  std::string BarText(float fraction) const;

  runtime::Handle<runtime::RectTransform> _rectTransform;
  runtime::Handle<runtime::Image> _barImage;
  runtime::Handle<runtime::Image> _barFillImage;
  runtime::Handle<runtime::Image> _barFlashImage;
  runtime::Handle<runtime::Label> _barText;
  bool _barFollowTargetEnabled = true;
  runtime::ObjectHandle _barFollowTargetTransform;
  // Added to the target's position, for example to hold the bar above it.
  runtime::Vec3 _barFollowTargetBufferPosition;
  float _barAnimationDuration = 0.15f;
  runtime::Tween::Ease _barAnimationEase = runtime::Tween::Ease::Linear;
  bool _barFlashImageEnabled = true;
  float _barFlashImageAnimationAlpha = 1;
  float _barFlashImageAnimationDuration = 0.15f;
  runtime::Tween::Ease _barFlashImageAnimationEase = runtime::Tween::Ease::Linear;
  // Colour for a switched-off gradient; Awake replaces this white with the fill image's own
  // colour.
  runtime::Color _barSourceColor = runtime::Color::White();
  bool _barGradientEnabled = true;
  runtime::Gradient _barGradient;
  bool _barTextEnabled = true;
  BarTextType _barTextType = BarTextType::CurrentPercentage;
  // Only the picture's fill before the first update, from 0 to 1; it does not feed the amounts
  // below.
  float _barFillAmountOnStart = 1;
  float _barPercentage = 1;
  int32_t _currentBarAmount = 50;
  int32_t _maxBarAmount = 100;
  // The three tweens are kept apart so that each can be killed and renewed without stopping the
  // others.
  runtime::Tween barFillSequence_;
  runtime::Tween barColorSequence_;
  runtime::Tween barFlashSequence_;
};

}  // namespace game
