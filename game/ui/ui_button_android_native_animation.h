// A touch ripple on a button: a circle grows from the pressed point and fades, in real time.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/ui/pointer_event.h"

namespace runtime {
class Button;
class Image;
class RectTransform;
}  // namespace runtime

namespace game {

class UIButtonAndroidNativeAnimation : public runtime::Component, public runtime::IPointerDownHandler {
 public:
  static void Describe(runtime::TypeBuilder<UIButtonAndroidNativeAnimation>& type);

  // Only while the button is interactable.
  void OnPointerDown(const runtime::PointerEventData& event) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  runtime::Color _pressedColor = runtime::Color::White();
  runtime::Handle<runtime::Image> _circleImage;
  runtime::Handle<runtime::RectTransform> _circleRectTransform;
  runtime::Handle<runtime::Button> _button;
  float _animationDuration = 0.5f;
};

}  // namespace game
