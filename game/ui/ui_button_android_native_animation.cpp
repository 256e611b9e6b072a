// The press ripple.
#include "game/ui/ui_button_android_native_animation.h"

#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/button.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

// Shows touch feedback with one circle image that is reused for every press. Awake looks up the
// button and the circle's rect, Start parks the circle at zero scale in the pressed colour, and
// OnPointerDown moves it to the touched point and starts a grow tween and a fade tween on it.
// Nothing hides the circle at the end, because the fade has already brought its alpha to zero.
void UIButtonAndroidNativeAnimation::Describe(runtime::TypeBuilder<UIButtonAndroidNativeAnimation>& type) {
  type.Field("_pressedColor", &UIButtonAndroidNativeAnimation::_pressedColor)
      .Field("_circleImage", &UIButtonAndroidNativeAnimation::_circleImage)
      .Field("_animationDuration", &UIButtonAndroidNativeAnimation::_animationDuration)
      .Min(0);
}

void UIButtonAndroidNativeAnimation::Awake() {
  _button = runtime::Handle<runtime::Button>(Object().GetComponent<runtime::Button>());
  // The circle is optional: without one the rect handle stays empty, and Start and OnPointerDown
  // both return early.
  runtime::Image* circle = _circleImage.Get();
  _circleRectTransform = runtime::Handle<runtime::RectTransform>(
      circle != nullptr ? circle->Object().GetComponent<runtime::RectTransform>() : nullptr);
}

void UIButtonAndroidNativeAnimation::Start() {
  runtime::RectTransform* ripple = _circleRectTransform.Get();
  runtime::Image* circle = _circleImage.Get();
  if (ripple == nullptr || circle == nullptr) return;
  ripple->SetAnchoredPosition({0, 0});
  ripple->Object().GetTransform().SetLocalScale({0, 0, 0});
  circle->SetColor(_pressedColor);
}

void UIButtonAndroidNativeAnimation::OnPointerDown(const runtime::PointerEventData& event) {
  runtime::Button* button = _button.Get();
  runtime::RectTransform* ripple = _circleRectTransform.Get();
  runtime::Image* circle = _circleImage.Get();
  runtime::RectTransform* own = Object().GetComponent<runtime::RectTransform>();
  if (button == nullptr || !button->Interactable() || ripple == nullptr || circle == nullptr || own == nullptr) return;
  // On a screen-space canvas the press is already in world units.
  runtime::Vec2 local;
  if (!own->WorldToLocal(event.position, local)) return;
  runtime::Transform& transform = ripple->Object().GetTransform();
  // A second press can come while the first ripple still runs. Both old tweens must go before the
  // reset, or they would keep writing scale and alpha against the new ones. The fade is looked up
  // by the circle's Graphic pointer, hence the cast.
  runtime::Tweens::KillTarget(&transform);
  runtime::Tweens::KillTarget(static_cast<runtime::Graphic*>(circle));
  ripple->SetAnchoredPosition(local);
  transform.SetLocalScale({0, 0, 0});
  circle->SetAlpha(1);
  runtime::Tweens::Scale(ripple->Object(), {1, 1, 1}, _animationDuration).SetUpdate(true);
  runtime::UiTweens::Fade(*circle, 0, _animationDuration).SetUpdate(true);
}

FAIRWAY_REGISTER_COMPONENT(UIButtonAndroidNativeAnimation);

}  // namespace game
