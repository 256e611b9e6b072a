// UI and sprite tween factories over the generic value tweens.
#include "runtime/ui/ui_tweens.h"

#include "runtime/core/game_object.h"
#include "runtime/render/sprite_renderer.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/image.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

// Builds tweens that animate one property of a live component by handing a getter, a setter and
// the motion's settings to the generic Tweens functions. Each factory captures the component's
// address in both lambdas, so the tween reads and writes the component itself and must not run
// after it is gone. The last two arguments tie the tween to its owner: the object's handle, and
// the component pointer that serves as the key for killing it.
Tween UiTweens::Color(Graphic& graphic, runtime::Color to, float duration) {
  Graphic* g = &graphic;
  return Tweens::To([g] { return g->GetColor(); }, [g](runtime::Color c) { g->SetColor(c); }, to, duration,
                    graphic.Object().Handle(), g);
}

Tween UiTweens::Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return Tweens::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration,
                    graphic.Object().Handle(), g);
}

Tween UiTweens::Fill(Image& image, float amount, float duration) {
  Image* i = &image;
  return Tweens::To([i] { return i->FillAmount(); }, [i](float a) { i->SetFillAmount(a); }, amount, duration,
                    image.Object().Handle(), i);
}

Tween UiTweens::Size(RectTransform& rect, Vec2 sizeDelta, float duration) {
  RectTransform* r = &rect;
  return Tweens::To([r] { return r->SizeDelta(); }, [r](Vec2 s) { r->SetSizeDelta(s); }, sizeDelta, duration,
                    rect.Object().Handle(), r);
}

// Moves x and y only; AnchorPos3D is the one to use when z has to move as well.
Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 to, float duration) {
  RectTransform* r = &rect;
  return Tweens::To([r] { return r->AnchoredPosition(); }, [r](Vec2 p) { r->SetAnchoredPosition(p); }, to, duration,
                    rect.Object().Handle(), r);
}

Tween UiTweens::AnchorPos3D(RectTransform& rect, Vec3 to, float duration) {
  RectTransform* r = &rect;
  return Tweens::To([r] { return r->AnchoredPosition3D(); }, [r](Vec3 p) { r->SetAnchoredPosition3D(p); }, to, duration,
                    rect.Object().Handle(), r);
}

// Goes through the 3D position because the punch is passed on with three components. Its z is 0,
// so a punch of (10, 0) becomes (10, 0, 0) and asks for no movement in depth.
Tween UiTweens::PunchAnchorPos(RectTransform& rect, Vec2 punch, float duration, int32_t vibrato, float elasticity) {
  RectTransform* r = &rect;
  return Tweens::Punch([r] { return r->AnchoredPosition3D(); }, [r](Vec3 p) { r->SetAnchoredPosition3D(p); },
                       {punch.x, punch.y, 0}, duration, vibrato, elasticity, rect.Object().Handle(), r);
}

// The strength is given per axis and widened with a z of 0, as for the punch.
Tween UiTweens::ShakeAnchorPos(RectTransform& rect, float duration, Vec2 strength, int32_t vibrato, float randomness,
                               bool fadeOut) {
  RectTransform* r = &rect;
  return Tweens::Shake([r] { return r->AnchoredPosition3D(); }, [r](Vec3 p) { r->SetAnchoredPosition3D(p); },
                       {strength.x, strength.y, 0}, duration, vibrato, randomness, fadeOut, rect.Object().Handle(), r);
}

// The type is written runtime::Color because plain Color inside UiTweens names the factory method.
Tween UiTweens::SpriteColor(SpriteRenderer& sprite, runtime::Color to, float duration) {
  SpriteRenderer* s = &sprite;
  return Tweens::To([s] { return s->GetColor(); }, [s](runtime::Color c) { s->SetColor(c); }, to, duration,
                    sprite.Object().Handle(), s);
}

Tween UiTweens::SpriteFade(SpriteRenderer& sprite, float alpha, float duration) {
  SpriteRenderer* s = &sprite;
  return Tweens::To([s] { return s->Alpha(); }, [s](float a) { s->SetAlpha(a); }, alpha, duration,
                    sprite.Object().Handle(), s);
}

}  // namespace runtime
