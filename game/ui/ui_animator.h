// Slides or scales a panel's content in and out in real time, and lends the panel the shared dimming background.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tween.h"

namespace runtime {
class Button;
class RectTransform;
}  // namespace runtime

namespace game {

class UIAnimator : public runtime::Component {
 public:
  FAIRWAY_ENUM(DisplayAnimationType, TopToCenter = 0, RightToCenter = 1, BottomToCenter = 2, LeftToCenter = 3,
               ScaleSmallToNormalAtCenter = 4, ScaleBigToNormalAtCenter = 5);
  FAIRWAY_ENUM(HideAnimationType, CenterToTop = 0, CenterToRight = 1, CenterToBottom = 2, CenterToLeft = 3,
               ScaleNormalToSmallAtCenter = 4, ScaleNormalToBigAtCenter = 5);

  static void Describe(runtime::TypeBuilder<UIAnimator>& type);

  void DisplayAnimation();
  void HideAnimation();
  void DisplayBackgroundAnimation();
  void HideBackgroundAnimation();
  void DisplayUI();
  void HideUI();
  void DisplayUIAndHideOthers();

  runtime::RectTransform* Content() const { return _uiRectTransform.Get(); }
  float DisplayDuration() const { return _displayDuration; }
  float HideDuration() const { return _hideDuration; }

 protected:
  void Awake() override;

 private:
  // The content is the first child that is not the shared background, which a panel borrows as its first child.
  runtime::RectTransform* TakeContent();
  // A show started while a hide still runs (or the reverse) must not be overtaken by the older tween.
  void KillContentTweens(runtime::RectTransform& content);
  void BorrowBackground();

  DisplayAnimationType _displayAnimation = DisplayAnimationType::ScaleSmallToNormalAtCenter;
  HideAnimationType _hideAnimation = HideAnimationType::ScaleNormalToSmallAtCenter;
  runtime::Handle<runtime::RectTransform> _backgroundRectTransform;
  runtime::Handle<runtime::RectTransform> _uiRectTransform;
  runtime::Handle<runtime::Button> _backgroundButton;
  runtime::Tween::Ease _displayEase = runtime::Tween::Ease::OutBack;
  runtime::Tween::Ease _hideEase = runtime::Tween::Ease::OutBack;
  float _displayDuration = 0.14f;
  float _hideDuration = 0.09f;
};

}  // namespace game
