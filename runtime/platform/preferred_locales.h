// The languages the player's system asks for, most wanted first (SDL reads LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG on Linux, and the browser's languages on the web).
#pragma once

#include <string>
#include <vector>

namespace runtime {

class PreferredLocales {
 public:
  // Entries read "de_DE", "pt_BR" or "fr"; empty when the system names none.
  static std::vector<std::string> Get();
};

}  // namespace runtime
