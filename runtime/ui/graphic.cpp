// Graphic fields shared by images and labels.
#include "runtime/ui/graphic.h"

#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tween_system.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

// Registers the colour and raycast fields, fades the tint that multiplies the colour, and gives
// graphics their default hit test on the rectangle.
void Graphic::Describe(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Property("Color", &Graphic::GetColor)
      .Operation("SetAlpha", &Graphic::SetAlpha)
      .Operation("SetRaycastTarget", &Graphic::SetRaycastTarget);
}
FAIRWAY_REGISTER_COMPONENT(Graphic);

void Graphic::CrossFadeTint(Color tint, float duration) {
  // The address of tint_ is the key under which the fade below is started, so a new fade first
  // stops the one still running on this graphic.
  Tweens::KillTarget(&tint_);
  if (duration <= 0 || TweenSystem::Current() == nullptr) {
    tint_ = tint;
    return;
  }
  Tweens::To([this] { return tint_; }, [this](Color value) { tint_ = value; }, tint, duration, Object().Handle(),
             &tint_)
      .SetEase(Tween::Ease::Linear)
      .SetUpdate(true);
}

RectTransform* Graphic::GetRectTransform() const { return Object().GetComponent<RectTransform>(); }

// The point must already be in the object's own space. A graphic without a rectangle cannot be
// hit.
bool Graphic::HitLocal(Vec2 local) const {
  const RectTransform* rect = GetRectTransform();
  return rect != nullptr && rect->LocalRect().Contains(local);
}

}  // namespace runtime
