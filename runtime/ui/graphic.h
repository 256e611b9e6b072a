// The base of everything drawn on a canvas: a colour and whether pointers can hit it.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {

class CanvasPainter;
class RectTransform;

class Graphic : public Component {
 public:
  static void Describe(TypeBuilder<Graphic>& type);

  Color GetColor() const { return color_; }
  virtual void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) {
    Color color = color_;
    color.a = alpha;
    SetColor(color);
  }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // A multiplier over the colour that widgets fade for their states (pressed, disabled); not scene data.
  Color Tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // Fades the tint in real time (instantly when duration is 0 or no tweens run).
  void CrossFadeTint(Color tint, float duration);
  // What is drawn: the colour times the tint.
  Color DrawColor() const { return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a}; }

  // The rectangle on the same object; null when the object has none (then nothing is drawn).
  RectTransform* GetRectTransform() const;

  // Adds this graphic's quads; the painter is already set to this object.
  virtual void Paint(CanvasPainter& painter) = 0;
  // Whether a point in the rectangle's own space hits this graphic (the whole rectangle by default).
  virtual bool HitLocal(Vec2 local) const;
  // Natural size for layout and content-size fitting; negative when the graphic has none.
  virtual Vec2 PreferredSize() const { return {-1, -1}; }

 protected:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
  Color tint_ = Color::White();
};

}  // namespace runtime
