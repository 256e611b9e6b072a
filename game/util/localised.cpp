// Looking up and filling composed texts.
#include "game/util/localised.h"

#include "runtime/ui/string_table.h"

namespace game {

// Translates the template before filling it, so the table is asked for the text with its slots
// still in place and the inserted values are not translated.
std::string Localised::Text(std::string_view english, std::initializer_list<std::string_view> values) {
  return Fill(runtime::StringTable::Translate(english), values);
}

std::string Localised::Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '{') {
      const size_t close = text.find('}', at);
      size_t index = 0;
      bool slot = close != std::string_view::npos && close > at + 1;
      for (size_t digit = at + 1; slot && digit < close; ++digit) {
        if (text[digit] < '0' || text[digit] > '9') {
          slot = false;
        } else {
          index = index * 10 + static_cast<size_t>(text[digit] - '0');
        }
      }
      // With two values, "{1}" becomes the second, while "{}", "{a}" and "{2}" stay as written.
      // Inserted text is not scanned again for slots.
      if (slot && index < values.size()) {
        out.append(values.begin()[index]);
        at = close;
        continue;
      }
    }
    out += text[at];
  }
  return out;
}

}  // namespace game
