// Tweens of UI and sprite values: colours, alpha, image fill, rectangle size and anchored position.
//
// Each is keyed by the component it animates (Tweens::KillTarget(&image)) and dies with its object.
#pragma once

#include "runtime/core/math_types.h"
#include "runtime/tween/tween.h"

namespace runtime {

class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;

class UiTweens {
 public:
  static Tween Color(Graphic& graphic, runtime::Color to, float duration);
  static Tween Fade(Graphic& graphic, float alpha, float duration);
  static Tween Fill(Image& image, float amount, float duration);
  static Tween Size(RectTransform& rect, Vec2 sizeDelta, float duration);
  static Tween AnchorPos(RectTransform& rect, Vec2 to, float duration);
  static Tween AnchorPos3D(RectTransform& rect, Vec3 to, float duration);
  static Tween PunchAnchorPos(RectTransform& rect, Vec2 punch, float duration, int32_t vibrato = 10,
                              float elasticity = 1);
  static Tween ShakeAnchorPos(RectTransform& rect, float duration, Vec2 strength, int32_t vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
  static Tween SpriteColor(SpriteRenderer& sprite, runtime::Color to, float duration);
  static Tween SpriteFade(SpriteRenderer& sprite, float alpha, float duration);
};

}  // namespace runtime
