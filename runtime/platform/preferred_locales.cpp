// SDL's preferred-locale list as plain strings.
#include "runtime/platform/preferred_locales.h"

#include <SDL.h>

namespace runtime {

// Copies SDL's locale list into owned strings, joining language and country with "_", then frees
// the list.
std::vector<std::string> PreferredLocales::Get() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (list == nullptr) return locales;
  // The array has no count; an entry with a null language ends it.
  for (const SDL_Locale* at = list; at->language != nullptr; ++at) {
    std::string locale = at->language;
    if (at->country != nullptr) locale += std::string("_") + at->country;
    locales.push_back(std::move(locale));
  }
  SDL_free(list);
  return locales;
}

}  // namespace runtime
