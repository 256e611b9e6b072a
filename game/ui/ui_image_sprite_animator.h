// Blinks an image between its own sprite and an animation sprite, for icons that flash a second picture.
#pragma once

#include "game/ui/ui_pulse_animator.h"
#include "runtime/core/asset_ref.h"
#include "runtime/core/math_types.h"
#include "runtime/render/sprite.h"

namespace runtime {
class Image;
}  // namespace runtime

namespace game {

class UIImageSpriteAnimator : public UIPulseAnimator {
 public:
  static void Describe(runtime::TypeBuilder<UIImageSpriteAnimator>& type);

  void AnimationSprite();
  void SourceSprite();

 protected:
  void RecordSource() override;
  // Two colour tweens that leave the colour as it is and only time the swaps: the animation sprite when the first
  // ends, the own sprite again when the second does.
  void AppendPulse(runtime::Sequence& sequence) override;
  // The own sprite at once: a short stop tween would never end while the game is paused.
  void ApplySource() override;

 private:
  runtime::Handle<runtime::Image> _image;
  runtime::AssetRef<runtime::Sprite> _sourceSprite;
  runtime::Color _sourceColor;
  runtime::AssetRef<runtime::Sprite> _animationSprite;
};

}  // namespace game
