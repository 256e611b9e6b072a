// The HUD's coin picture and coin label, kept together so the shop can match its price tags to them.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"

namespace game {

class CoinContainer : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<CoinContainer>& type);

  runtime::Image* CoinImage() const { return _coinImage.Get(); }
  runtime::Label* CoinViewText() const { return _coinViewText.Get(); }

 private:
  runtime::Handle<runtime::Image> _coinImage;
  runtime::Handle<runtime::Label> _coinViewText;
};

}  // namespace game
