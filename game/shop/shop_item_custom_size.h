// Sets the size of a shop cell's picture, for outfits whose drawing is not square.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/math_types.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class RectTransform;
}  // namespace runtime

namespace game {

class ShopItemCustomSize : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<ShopItemCustomSize>& type);

  void SetShopImageSize(runtime::Vec2 size);

 private:
  runtime::Handle<runtime::RectTransform> _shopItemRectTransform;
};

}  // namespace game
