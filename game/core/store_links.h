// The store pages of the game and the names of its ad units: where they come from and what makes them usable.
// Shared by the game controller and the designer's checking tool, so both read the same links.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class StoreLinks {
 public:
  static constexpr const char* kAndroidSetting = "links.android_store_url";
  static constexpr const char* kIOSSetting = "links.ios_store_url";
  static constexpr const char* kAndroidMissing =
      "Build Error - Android store page URL not setup properly.\nWill fail android publish build.";
  static constexpr const char* kIOSMissing =
      "Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build.";

  // The setting wins over the scene's value when it is set; white space never belongs in a link.
  static std::string Effective(std::string_view sceneValue, std::string_view setting);
  // An App Store id is never negative.
  static int64_t ClampAppleId(int64_t appleId) { return appleId > 0 ? appleId : 0; }
  // "Fairway Frenzy" and "_Android_Banner" give "FairwayFrenzy_Android_Banner".
  static std::string AdUnitName(std::string_view productName, std::string_view suffix);
};

}  // namespace game
