// Store links and ad unit names as plain text rules.
#include "game/core/store_links.h"

#include "game/util/string_extension.h"

namespace game {

std::string StoreLinks::Effective(std::string_view sceneValue, std::string_view setting) {
  std::string fromSetting = StringExtension::RemoveWhiteSpaces(setting);
  if (!fromSetting.empty()) return fromSetting;
  return StringExtension::RemoveWhiteSpaces(sceneValue);
}

std::string StoreLinks::AdUnitName(std::string_view productName, std::string_view suffix) {
  return StringExtension::RemoveWhiteSpaces(std::string(productName) + std::string(suffix));
}

}  // namespace game
