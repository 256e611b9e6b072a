// The game controller's and the ad controller's design-time checks: store links, the App Store id, ad unit ids
// and the banner's place.
#include <fmt/format.h>

#include <array>
#include <optional>

#include "game/core/store_links.h"
#include "game/design_checks/design_check.h"
#include "game/design_checks/scene_json.h"
#include "game/shop/item_type.h"
#include "game/util/string_extension.h"
#include "runtime/platform/app_services.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Messages are one line each in the tool's output.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n') c = ' ';
  }
  return text;
}

// Checks one store link. The address test looks at the link in force, which StoreLinks::Effective
// works out from the scene value and the setting, while the white space test looks at the scene's
// own text. One call can therefore report both.
void CheckLink(const DesignCheck::Sources& sources, const SceneJson::Found& game, const char* field,
               const char* setting, const char* missing, DesignFindings& out) {
  const std::string place = game.objectPath + "/GameController." + field;
  const std::string sceneValue = SceneJson::Text(*game.component, field);
  const std::string link = StoreLinks::Effective(sceneValue, sources.settings.GetString(setting));
  // With no link in force there is nothing further to test, so this finding stands alone. It names
  // both the setting and the scene field, as either can supply the link.
  if (link.empty()) {
    out.push_back({sources.sceneName, place, OneLine(missing) + fmt::format(" (set {} or {})", setting, field)});
    return;
  }
  if (!runtime::AppServices::IsWebUrl(link)) {
    out.push_back(
        {sources.sceneName, place, fmt::format("\"{}\" is no http(s) address; the store page would not open", link)});
  }
  if (StringExtension::RemoveWhiteSpaces(sceneValue) != sceneValue) {
    out.push_back({sources.sceneName, place,
                   fmt::format("holds white space; the editor strips it to \"{}\"",
                               StringExtension::RemoveWhiteSpaces(sceneValue))});
  }
}

}  // namespace

// Checks both store links, then the App Store id against the iOS link, then the reward payout. A
// scene without a GameController gives no findings, and the payout is not compared either.
DesignFindings DesignCheck::GameControllerLinks(const Sources& sources) {
  DesignFindings out;
  auto game = SceneJson(sources.scene).First("GameController");
  if (!game) return out;
  CheckLink(sources, *game, "_androidURL", StoreLinks::kAndroidSetting, StoreLinks::kAndroidMissing, out);
  CheckLink(sources, *game, "_iOSURL", StoreLinks::kIOSSetting, StoreLinks::kIOSMissing, out);
  const auto appleId = static_cast<int64_t>(SceneJson::Number(*game->component, "_appleID", 0));
  const std::string place = game->objectPath + "/GameController._appleID";
  // The clamp changes only ids below 0, so a difference means a negative id. An id of 0 counts as
  // not set and is not compared with the link.
  if (StoreLinks::ClampAppleId(appleId) != appleId) {
    out.push_back({sources.sceneName, place, fmt::format("{} is below 0; the editor stores 0", appleId)});
  } else if (appleId > 0) {
    const std::string link = StoreLinks::Effective(SceneJson::Text(*game->component, "_iOSURL"),
                                                   sources.settings.GetString(StoreLinks::kIOSSetting));
    // An empty link has already been reported by CheckLink and is not reported a second time here.
    // For the id 42 the link has to contain "/id42".
    if (!link.empty() && link.find(fmt::format("/id{}", appleId)) == std::string::npos) {
      out.push_back({sources.sceneName, place, fmt::format("the iOS store link does not name id{}", appleId)});
    }
  }
  RewardPayout(sources, *game, out);
  return out;
}

// The editor writes the rewarded video's payout into the ad controller from the game controller's rule; a scene
// whose two values disagree pays what the ad controller says, not what the designer chose.
void DesignCheck::RewardPayout(const Sources& sources, const SceneJson::Found& game, DesignFindings& out) {
  auto ads = SceneJson(sources.scene).First("AdController");
  if (!ads) return;
  const Json& fields = *game.component;
  // Stays empty when the rule cannot be worked out: an unknown item name, a shop file that is
  // missing or malformed, or a list too short for the item. No comparison is made then, so such a
  // scene gets no payout finding.
  std::optional<int64_t> payout;
  std::string because;
  // A field missing from the scene is read as the default given beside it, so a scene that sets
  // nothing follows the price of the Birthday item.
  if (SceneJson::Text(fields, "_currencyRewardVideoAdRewardAmountType", "MatchShopItemTypePrice") == "SetToAmount") {
    payout = static_cast<int64_t>(SceneJson::Number(fields, "_currencyRewardVideoAdRewardAmount", 25));
    because = "_currencyRewardVideoAdRewardAmount";
  } else {
    const std::string item = SceneJson::Text(fields, "_currencyRewardVideoAdShopItemType", "Birthday");
    auto position = runtime::EnumFromName<ItemType>(item);
    auto shop = ReadAsset(sources, "resources/ShopConfiguration/ShopConfiguration.json");
    if (position && shop) {
      const Json list = shop->value("ShopItemList", Json::array());
      // The value of the ItemType entry serves as the index into ShopItemList, so the list must
      // keep the order of the enum. An item with the value 2 takes its price from the third entry.
      const auto index = static_cast<size_t>(*position);
      if (index < list.size()) {
        payout = static_cast<int64_t>(SceneJson::Number(list[index], "Price", 0));
        because = "the price of the shop's " + item;
      }
    }
  }
  // If the rule gives 30 and the ad controller does not set its amount, 20 is compared with 30 and
  // a finding results.
  const auto paid = static_cast<int64_t>(SceneJson::Number(*ads->component, "_admobRewardBasedVideoRewardAmount", 20));
  if (payout && *payout != paid) {
    out.push_back({sources.sceneName, ads->objectPath + "/AdController._admobRewardBasedVideoRewardAmount",
                   fmt::format("pays {} coins, but the game controller's rule gives {} ({}); the editor writes {}",
                               paid, *payout, because, *payout)});
  }
}

// Checks the ad ids field by field, then the banner's place against the screen orientation.
// Without an AdController there is nothing to check.
DesignFindings DesignCheck::Ads(const Sources& sources) {
  DesignFindings out;
  SceneJson scene(sources.scene);
  auto ads = scene.First("AdController");
  if (!ads) return out;
  static constexpr std::array<const char*, 8> kIds{"_androidAdmobAppId",
                                                   "_iOSAdmobAppId",
                                                   "_androidAdmobBannerId",
                                                   "_iOSAdmobBannerId",
                                                   "_androidAdmobInterstitialId",
                                                   "_iOSAdmobInterstitialId",
                                                   "_androidAdmobRewardBasedVideoId",
                                                   "_iOSAdmobRewardBasedVideoId"};
  for (const char* field : kIds) {
    const std::string id = SceneJson::Text(*ads->component, field);
    // The cleaned text serves only for comparison and for the message; the scene stays as it is.
    // An empty id has nothing to strip and raises no finding here.
    const std::string clean = StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(id));
    if (clean != id) {
      out.push_back({sources.sceneName, ads->objectPath + "/AdController." + field,
                     fmt::format("holds white space; the editor strips it to \"{}\"", clean)});
    }
  }
  auto ui = scene.First("UIController");
  // A scene without a UIController, or one that does not name an orientation, counts as portrait.
  // A missing banner position is read as Bottom, so only an explicit Top is reported.
  const bool portrait = !ui || SceneJson::Text(*ui->component, "_deviceOrientationType", "Portrait") == "Portrait";
  if (portrait && SceneJson::Text(*ads->component, "_customAdPosition", "Bottom") == "Top") {
    out.push_back({sources.sceneName, ads->objectPath + "/AdController._customAdPosition",
                   "Setting Banner Ad position to Bottom, Top position is banned for Portrait games."});
  }
  return out;
}

}  // namespace game
