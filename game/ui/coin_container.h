// The HUD's coin picture and coin label, kept together so the shop can match its price tags to them, and the way
// picked coins fly into them.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/ui/image.h"
#include "runtime/ui/label.h"

namespace game {

class UICoinFlight;

class CoinContainer : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<CoinContainer>& type);

  runtime::Image* CoinImage() const { return _coinImage.Get(); }
  runtime::Label* CoinViewText() const { return _coinViewText.Get(); }
  UICoinFlight* CoinFlight() const { return _coinFlight.Get(); }

 private:
  runtime::Handle<runtime::Image> _coinImage;
  runtime::Handle<runtime::Label> _coinViewText;
  runtime::Handle<UICoinFlight> _coinFlight;
};

}  // namespace game
