// Image drawing, with the fill cut in texture space so the picture is revealed, not squeezed.
#include "runtime/ui/image.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/type_builder.h"
#include "runtime/ui/canvas_painter.h"
#include "runtime/ui/rect_transform.h"

namespace runtime {

// Draws a sprite, or a plain white region when there is none, as a single quad in the graphic's
// draw colour. Paint starts from the object's rectangle, may shrink it to the sprite's aspect,
// fetches a texture region for the size drawn, and for a fill trims the quad and its texture
// coordinates by the same share. The fill amount is clamped in the setter and again in Paint,
// because the registered field is bound to the member itself.
void Image::Describe(TypeBuilder<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("imageType", &Image::imageType_)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("fillAmount", &Image::fillAmount_)
      .Range(0, 1)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Property("FillAmount", &Image::FillAmount)
      .Operation("SetFillAmount", &Image::SetFillAmount)
      .Operation("SetSprite", &Image::SetSpritePath);
}
FAIRWAY_REGISTER_COMPONENT(Image);

void Image::SetSpritePath(std::string path) {
  // The loaders log a missing file and hand out a stand-in.
  sprite_.asset = LoadAsset<Sprite>(path).value_or(nullptr);
  // Kept even when the load gave no sprite, and moved only after the load has read it.
  sprite_.path = std::move(path);
}

// A NaN would pass through std::clamp, so values that are not finite become 0 first; that includes
// positive infinity, which gives an empty image, not a full one.
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f); }

Vec2 Image::PreferredSize() const {
  if (!sprite_) return {-1, -1};
  // A sprite 200 pixels wide with twice the default pixels per unit has a natural width of 100.
  return sprite_->PixelSize() * (Sprite::kDefaultPixelsPerUnit / sprite_->PixelsPerUnit());
}

void Image::Paint(CanvasPainter& painter) {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr || DrawColor().a <= 0) return;
  Rect local = rect->LocalRect();
  if (local.width <= 0 || local.height <= 0) return;
  const AtlasRegion* region = &painter.Context().atlas.White();
  const Sprite* sprite = sprite_.Get();
  if (sprite != nullptr) {
    if (preserveAspect_) {
      const Vec2 natural = sprite->PixelSize();
      const float aspect = natural.x / std::max(natural.y, 1e-3f);
      // A rectangle too wide for the picture loses width, otherwise height, and the pivot shares
      // out the space left over. A square sprite in a 200 by 100 rectangle becomes 100 wide, and a
      // pivot of 0.5 shifts it by 50, which centres it.
      if (local.width / local.height > aspect) {
        const float width = local.height * aspect;
        local.x += (local.width - width) * rect->Pivot().x;
        local.width = width;
      } else {
        const float height = local.width / aspect;
        local.y += (local.height - height) * rect->Pivot().y;
        local.height = height;
      }
    }
    // Takes the scale of the more stretched axis, so the region is not requested too small for
    // either one.
    const float drawn = std::max(local.width / sprite->PixelSize().x, local.height / sprite->PixelSize().y);
    region = &painter.Context().sprites.Get(*sprite, drawn * painter.PixelScale());
  }
  Vec2 low{local.x, local.y};
  Vec2 high{local.x + local.width, local.y + local.height};
  float u0 = region->u0, v0 = region->v0, u1 = region->u1, v1 = region->v1;
  if (imageType_ == ImageType::Filled) {
    const float amount = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal) {
      if (fillOrigin_ == 0) {
        high.x = low.x + local.width * amount;
        u1 = u0 + (u1 - u0) * amount;
      } else {
        // Any origin but 0 fills from the right: at 0.25 on a quad from 0 to 100, the left edge
        // moves to 75 and u0 goes three quarters of the way to u1.
        low.x = high.x - local.width * amount;
        u0 = u1 - (u1 - u0) * amount;
      }
    } else {
      // v runs downwards in the texture while y runs upwards on the canvas.
      if (fillOrigin_ == 0) {
        // The bottom edge belongs to v1, so a fill from the bottom keeps v1 and moves v0 towards
        // it.
        high.y = low.y + local.height * amount;
        v0 = v1 - (v1 - v0) * amount;
      } else {
        low.y = high.y - local.height * amount;
        v1 = v0 + (v1 - v0) * amount;
      }
    }
  }
  painter.Quad(*region, low, high, u0, v0, u1, v1, DrawColor());
}

}  // namespace runtime
