// Texts the game composes in code, in the player's language: the English template is looked up in the string
// table and its "{0}", "{1}", … slots filled afterwards, so a translation may move or drop them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

class Localised {
 public:
  static std::string Text(std::string_view english, std::initializer_list<std::string_view> values = {});
  // Fills the slots of a template that is already in the right language.
  static std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);
};

}  // namespace game
