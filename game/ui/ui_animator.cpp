// Panel show and hide tweens, and the borrowing of the shared background.
#include "game/ui/ui_animator.h"

#include "game/core/accessibility_settings.h"

#include "game/ui/ui_controller.h"
#include "runtime/core/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_tweens.h"

namespace game {
namespace {

// Reduced motion: screens come and go in half the time and without the overshoot of the designed curves.
float Duration(float designed) { return AccessibilitySettings::TransitionDuration(designed); }
runtime::Tween::Ease Curve(runtime::Tween::Ease designed) { return AccessibilitySettings::TransitionEase(designed); }

// Distance from the centre, in anchored units, that counts as away: slides start or end there, and
// HideUI and HideBackgroundAnimation park at y = -1000.
constexpr float kAway = 1000;

}  // namespace

void UIAnimator::Describe(runtime::TypeBuilder<UIAnimator>& type) {
  type.Field("_displayAnimation", &UIAnimator::_displayAnimation)
      .Field("_hideAnimation", &UIAnimator::_hideAnimation)
      .Field("_displayEase", &UIAnimator::_displayEase)
      .Field("_hideEase", &UIAnimator::_hideEase)
      .Field("_displayDuration", &UIAnimator::_displayDuration)
      .Min(0)
      .Field("_hideDuration", &UIAnimator::_hideDuration)
      .Min(0)
      .Operation("DisplayAnimation", &UIAnimator::DisplayAnimation)
      .Operation("HideAnimation", &UIAnimator::HideAnimation)
      .Operation("DisplayBackgroundAnimation", &UIAnimator::DisplayBackgroundAnimation)
      .Operation("HideBackgroundAnimation", &UIAnimator::HideBackgroundAnimation)
      .Operation("DisplayUI", &UIAnimator::DisplayUI)
      .Operation("HideUI", &UIAnimator::HideUI)
      .Operation("DisplayUIAndHideOthers", &UIAnimator::DisplayUIAndHideOthers);
}

void UIAnimator::Awake() {
  BorrowBackground();
  TakeContent();
}

// Called again before each use, because the controller may not exist yet when Awake runs; once the
// background is held, the call returns at once.
void UIAnimator::BorrowBackground() {
  if (_backgroundRectTransform) return;
  UIController* ui = UIController::Instance();
  if (ui == nullptr) return;
  _backgroundRectTransform = runtime::Handle<runtime::RectTransform>(ui->UIBackgroundRectTransform());
  if (runtime::RectTransform* background = _backgroundRectTransform.Get()) {
    _backgroundButton = runtime::Handle<runtime::Button>(background->Object().GetComponent<runtime::Button>());
  }
}

// Picks the first child that is not the shared background. The choice is made anew each time
// because the background moves between panels: with children background and panel it takes the
// second, and once the background has left, the first.
runtime::RectTransform* UIAnimator::TakeContent() {
  BorrowBackground();
  const runtime::GameObject* background = _backgroundRectTransform ? &_backgroundRectTransform->Object() : nullptr;
  // Cleared first, so that a panel with no content left yields null and the callers do nothing,
  // instead of moving an old child.
  _uiRectTransform.Reset();
  for (size_t i = 0; i < Object().ChildCount(); ++i) {
    runtime::GameObject* child = Object().Child(i);
    if (child == nullptr || child == background) continue;
    _uiRectTransform = runtime::Handle<runtime::RectTransform>(child->GetComponent<runtime::RectTransform>());
    // The search ends at the first suitable child even if it has no RectTransform; the result is
    // then null.
    break;
  }
  return _uiRectTransform.Get();
}

// Scale animations and slides work on different objects, the transform and the rect transform, so
// both are cleared. A leftover hide could otherwise pull against the next display.
void UIAnimator::KillContentTweens(runtime::RectTransform& content) {
  runtime::Tweens::KillTarget(&content.Object().GetTransform());
  runtime::Tweens::KillTarget(&content);
}

void UIAnimator::DisplayAnimation() {
  runtime::RectTransform* content = TakeContent();
  if (content == nullptr) return;
  KillContentTweens(*content);
  runtime::GameObject& object = content->Object();
  // An earlier scale-out may have left the content at zero, where a slide would bring in something
  // invisible.
  object.GetTransform().SetLocalScale({1, 1, 1});
  runtime::Vec3 start;
  switch (_displayAnimation) {
    case DisplayAnimationType::TopToCenter:
      start = {0, kAway, 0};
      break;
    case DisplayAnimationType::RightToCenter:
      start = {kAway, 0, 0};
      break;
    case DisplayAnimationType::BottomToCenter:
      start = {0, -kAway, 0};
      break;
    case DisplayAnimationType::LeftToCenter:
      start = {-kAway, 0, 0};
      break;
    case DisplayAnimationType::ScaleSmallToNormalAtCenter:
    case DisplayAnimationType::ScaleBigToNormalAtCenter: {
      // A previous slide-out may have left the content 1000 units off, so it is centred before it
      // scales in place.
      content->SetAnchoredPosition3D({0, 0, 0});
      const bool small = _displayAnimation == DisplayAnimationType::ScaleSmallToNormalAtCenter;
      object.GetTransform().SetLocalScale(small ? runtime::Vec3{0, 0, 0} : runtime::Vec3{2, 2, 1});
      // The scale-ins use the hide curve, as designers have tuned them against it.
      runtime::Tweens::Scale(object, {1, 1, 1}, Duration(_displayDuration)).SetEase(Curve(_hideEase)).SetUpdate(true);
      // Leaves the method, not just the switch: the slide below would use a start position that
      // these two cases never set.
      return;
    }
  }
  // The content jumps to its start before the tween begins: TopToCenter goes from y = 1000 down to
  // 0.
  content->SetAnchoredPosition3D(start);
  runtime::UiTweens::AnchorPos3D(*content, {0, 0, 0}, Duration(_displayDuration))
      .SetEase(Curve(_displayEase))
      .SetUpdate(true);
}

// Starts from wherever the content is now, so a hide that interrupts a display carries on from
// there. The object stays active; it is only moved away or scaled to zero.
void UIAnimator::HideAnimation() {
  runtime::RectTransform* content = TakeContent();
  if (content == nullptr) return;
  KillContentTweens(*content);
  runtime::GameObject& object = content->Object();
  auto move = [&](runtime::Vec3 to) {
    runtime::UiTweens::AnchorPos3D(*content, to, Duration(_hideDuration)).SetEase(Curve(_hideEase)).SetUpdate(true);
  };
  switch (_hideAnimation) {
    case HideAnimationType::CenterToTop:
      move({0, kAway, 0});
      break;
    case HideAnimationType::CenterToRight:
      move({kAway, 0, 0});
      break;
    case HideAnimationType::CenterToBottom:
      move({0, -kAway, 0});
      break;
    case HideAnimationType::CenterToLeft:
      move({-kAway, 0, 0});
      break;
    case HideAnimationType::ScaleNormalToSmallAtCenter:
      runtime::Tweens::Scale(object, {0, 0, 0}, Duration(_hideDuration)).SetEase(Curve(_hideEase)).SetUpdate(true);
      break;
    case HideAnimationType::ScaleNormalToBigAtCenter:
      runtime::Tweens::Scale(object, {2, 2, 1}, Duration(_hideDuration)).SetEase(Curve(_hideEase)).SetUpdate(true);
      // Growing to double size would leave the panel covering the screen, so a second, instant
      // tween drops it to zero once the growth ends. Both times go through Duration and stay
      // matched: a designed 0.4 halved to 0.2 gives 0.2 of growth and a delay of 0.2.
      runtime::Tweens::Scale(object, {0, 0, 0}, 0).SetDelay(Duration(_hideDuration)).SetUpdate(true);
      break;
  }
}

void UIAnimator::DisplayBackgroundAnimation() {
  BorrowBackground();
  runtime::RectTransform* background = _backgroundRectTransform.Get();
  if (background == nullptr) return;
  // There is one background for all panels, so displaying it here takes it from the panel that had
  // it. As the first sibling it comes before the content, and TakeContent steps over it.
  background->Object().SetParent(&Object());
  background->Object().SetSiblingIndex(0);
  if (runtime::Button* button = _backgroundButton.Get()) button->SetInteractable(true);
  background->SetAnchoredPosition({0, 0});
}

// The background remains a child of this panel, parked and with its button off, until a panel
// displays it again.
void UIAnimator::HideBackgroundAnimation() {
  BorrowBackground();
  if (runtime::Button* button = _backgroundButton.Get()) button->SetInteractable(false);
  if (runtime::RectTransform* background = _backgroundRectTransform.Get()) background->SetAnchoredPosition({0, -kAway});
}

// The immediate counterpart of DisplayAnimation. Scale and position are both reset, since the hide
// before it may have changed either one.
void UIAnimator::DisplayUI() {
  runtime::RectTransform* content = TakeContent();
  if (content == nullptr) return;
  KillContentTweens(*content);
  content->Object().GetTransform().SetLocalScale({1, 1, 1});
  content->SetAnchoredPosition3D({0, 0, 0});
}

void UIAnimator::HideUI() {
  runtime::RectTransform* content = TakeContent();
  if (content == nullptr) return;
  // A tween still running would move the content back out of its parking place.
  KillContentTweens(*content);
  content->SetAnchoredPosition({0, -kAway});
}

void UIAnimator::DisplayUIAndHideOthers() {
  // Hiding comes first, as this panel may be among those the controller hides. With no controller
  // above it, the panel is shown and the others stay as they are.
  if (UIController* ui = Object().GetComponentInParent<UIController>()) ui->HideAllUI();
  DisplayUI();
}

FAIRWAY_REGISTER_COMPONENT(UIAnimator);

}  // namespace game
