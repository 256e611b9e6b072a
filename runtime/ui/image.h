// A UI picture: a sprite (or a plain colour) stretched over its rectangle, optionally filled part-way.
#pragma once

#include <string>

#include "runtime/core/asset_ref.h"
#include "runtime/core/enum_names.h"
#include "runtime/render/sprite.h"
#include "runtime/ui/graphic.h"

namespace runtime {

class Image : public Graphic {
 public:
  FAIRWAY_ENUM(ImageType, Simple = 0, Filled = 1);
  FAIRWAY_ENUM(FillMethod, Horizontal = 0, Vertical = 1);

  static void Describe(TypeBuilder<Image>& type);

  const Sprite* GetSprite() const { return sprite_.Get(); }
  const AssetRef<Sprite>& SpriteRef() const { return sprite_; }
  void SetSprite(AssetRef<Sprite> sprite) { sprite_ = std::move(sprite); }
  void SetSpritePath(std::string path);
  ImageType Type() const { return imageType_; }
  void SetType(ImageType type) { imageType_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  // 0: fills from the left (or bottom), 1: from the right (or top).
  int32_t FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int32_t origin) { fillOrigin_ = origin; }
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }
  // The sprite's natural size in canvas units (100 pixels per unit of the sprite count as 100 units).
  Vec2 PreferredSize() const override;

  void Paint(CanvasPainter& painter) override;

 private:
  AssetRef<Sprite> sprite_;
  ImageType imageType_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int32_t fillOrigin_ = 0;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
};

}  // namespace runtime
