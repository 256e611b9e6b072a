// The sprite blink of an image.
#include "game/ui/ui_image_sprite_animator.h"

#include "runtime/core/game_object.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/image.h"
#include "runtime/ui/ui_tweens.h"

namespace game {

// Makes an image blink by swapping its sprite from the completion callbacks of two tweens.
// RecordSource keeps the image's own sprite and colour, the base routine calls AppendPulse to
// build a pulse, and ApplySource restores both when the pulse ends or is stopped.
void UIImageSpriteAnimator::Describe(runtime::TypeBuilder<UIImageSpriteAnimator>& type) {
  type.Base<UIPulseAnimator>()
      .Field("_animationSprite", &UIImageSpriteAnimator::_animationSprite)
      .Operation("AnimationSprite", &UIImageSpriteAnimator::AnimationSprite)
      .Operation("SourceSprite", &UIImageSpriteAnimator::SourceSprite);
}

void UIImageSpriteAnimator::RecordSource() {
  _image = runtime::Handle<runtime::Image>(Object().GetComponent<runtime::Image>());
  if (runtime::Image* image = _image.Get()) {
    // Has to be read while the own sprite is showing; taken in mid-blink, the animation sprite
    // would be kept as the one to return to.
    _sourceSprite = image->SpriteRef();
    _sourceColor = image->GetColor();
  }
}

void UIImageSpriteAnimator::AnimationSprite() {
  if (runtime::Image* image = _image.Get()) image->SetSprite(_animationSprite);
}

void UIImageSpriteAnimator::SourceSprite() {
  if (runtime::Image* image = _image.Get()) image->SetSprite(_sourceSprite);
}

void UIImageSpriteAnimator::AppendPulse(runtime::Sequence& sequence) {
  runtime::Image* image = _image.Get();
  if (image == nullptr) return;
  // With _duration 0.3 and a gap of 1, the animation sprite shows from 0.3 to 0.6 seconds, and the
  // own sprite returns for the gap.
  runtime::Tween first = runtime::UiTweens::Color(*image, _sourceColor, _duration).SetEase(_ease);
  // The callbacks hold a bare this; the base class kills the sequence in OnDisable, so they do not
  // outlast the component's active time.
  first.OnComplete([this] { AnimationSprite(); });
  runtime::Tween second = runtime::UiTweens::Color(*image, _sourceColor, _duration).SetEase(_ease);
  second.OnComplete([this] { SourceSprite(); });
  sequence.Append(first).Append(second);
}

void UIImageSpriteAnimator::ApplySource() {
  if (runtime::Image* image = _image.Get()) {
    runtime::Tweens::KillTarget(static_cast<runtime::Graphic*>(image));
    image->SetColor(_sourceColor);
  }
  SourceSprite();
}

FAIRWAY_REGISTER_COMPONENT(UIImageSpriteAnimator);

}  // namespace game
