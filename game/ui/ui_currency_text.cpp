// Currency colour and name for dialog texts.
#include "game/ui/ui_currency_text.h"

#include <cctype>

#include "game/core/game_controller.h"
#include "game/ui/coin_container.h"
#include "game/ui/ui_controller.h"
#include "game/util/color_extension.h"
#include "runtime/ui/label.h"

namespace game {

// Works out the colour and the name in which a dialog writes the currency, reading both from the
// GameController on each call, so a changed setting shows in the next text built. CurrencyHex is
// CurrencyColor turned into text, so the two follow the same choice. Where the controller or a
// usable label is missing the colour falls back to white and, without a controller, the word is
// empty.
runtime::Color UICurrencyText::CurrencyColor() {
  const GameController* gameController = GameController::Instance();
  if (gameController == nullptr) return runtime::Color::White();
  switch (gameController->CurrentCurrencyColorType()) {
    case GameController::CurrencyColorType::SetToColor:
      return gameController->CurrencyColor();
    case GameController::CurrencyColorType::MatchCurrencyTextColor: {
      // The designer's label first; a scene without one takes the coin counter's label, the text that shows coins.
      const runtime::Label* label = gameController->CurrencyColorText();
      if (label == nullptr) {
        const UIController* ui = UIController::Instance();
        const CoinContainer* coins = ui != nullptr ? ui->CoinContainer() : nullptr;
        label = coins != nullptr ? coins->CoinViewText() : nullptr;
      }
      if (label != nullptr) return label->GetColor();
      return runtime::Color::White();
    }
  }
  return runtime::Color::White();
}

std::string UICurrencyText::CurrencyHex() { return ColorExtension::ColorToHex(CurrencyColor()); }

std::string UICurrencyText::CurrencyWord() {
  const GameController* gameController = GameController::Instance();
  std::string word = gameController != nullptr ? gameController->CurrencyName() : std::string();
  // std::tolower is undefined for negative values other than EOF, and char may be signed, so the
  // byte goes through unsigned char first.
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

}  // namespace game
