// The golfer drawn small on the shop screen wearing the hat he has on, so a player sees a hat on him before
// leaving the shop (the golfer himself is hidden while the shop is open).
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class Image;
}  // namespace runtime

namespace game {

class UIShopGolferPreview : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIShopGolferPreview>& type);

  // Puts the worn hat's drawing on the preview; a hat the drawings do not have leaves the picture as it is.
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }

 private:
  runtime::Handle<runtime::Image> _hatImage;
};

}  // namespace game
