// The currency's colour and lower-case name as the dialogs write them inside colour tags.
#pragma once

#include <string>

#include "runtime/core/math_types.h"

namespace game {

class UICurrencyText {
 public:
  // The set colour, or the coin label's colour when the currency follows its text; white otherwise.
  static runtime::Color CurrencyColor();
  static std::string CurrencyHex();
  // The currency's name in lower case ("coin").
  static std::string CurrencyWord();
};

}  // namespace game
