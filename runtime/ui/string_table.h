// The game's texts in the player's language, looked up by their English text; English is the fallback.
//
// The tables are made at build time from the translators' po/*.po files (tools/po-compile) into
// assets/locale/<code>.json, with assets/locale/languages.json listing them. Labels look their text up when they
// lay it out, so scene data keeps English, and a string without a translation simply shows in English.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/result.h"

namespace runtime {

class StringTable {
 public:
  struct Language {
    std::string code;  // "de", "pt_BR"; "en" for the game's own English
    std::string name;  // in the language itself ("Deutsch"), as the options screen shows it
  };

  // English first, then every table listed in assets/locale/languages.json, in the list's order.
  static const std::vector<Language>& Languages();
  // Switches every label to the language with that code. "en", an empty code, a code not in the list or one
  // without a readable table leave English (the last two are the failure, and English stays).
  static Result Use(std::string_view code);
  // A table given as text, for tests and tools: the same checks as a shipped one.
  static Result UseText(std::string_view code, std::string_view json, std::string_view sourceName);
  static const std::string& Code();

  // The text in the current language, or `english` itself when the table has none.
  static std::string_view Translate(std::string_view english);
  // Changes with every switch, so a label knows to lay its text out again.
  static uint32_t Generation();

  // The code of the best table for locales in order of preference ("de_AT", "pt-BR", "ru", "en_US.UTF-8"): an
  // exact language and region first, then the language alone; "en" when English comes first or nothing matches.
  static std::string Match(const std::vector<std::string>& locales);
};

}  // namespace runtime
