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

  const Sprite* GetSprite() const { return _sprite.Get(); }
  const AssetRef<Sprite>& SpriteRef() const { return _sprite; }
  void SetSprite(AssetRef<Sprite> sprite) { _sprite = std::move(sprite); }
  void SetSpritePath(std::string path);
  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  FillMethod GetFillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  // 0: fills from the left (or bottom), 1: from the right (or top).
  int32_t FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int32_t origin) { _fillOrigin = origin; }
  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }
  // The sprite's natural size in canvas units (100 pixels per unit of the sprite count as 100 units).
  Vec2 PreferredSize() const override;

  void Paint(CanvasPainter& painter) override;

 private:
  AssetRef<Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  int32_t _fillOrigin = 0;
  float _fillAmount = 1;
  bool _preserveAspect = false;
};

}  // namespace runtime

