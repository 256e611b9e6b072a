// Turns the credits data into the project's README.md: title, store links, credit tables and the development log.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/docs_tools/bitbucket_asset.h"
#include "runtime/core/result.h"

namespace game {

class ReadmeGenerator {
 public:
  // What the generator reads besides the credits: the game controller's store links (none when the scene has no
  // game controller) and the names of the sound clips in sound-effect order.
  struct StoreLinks {
    std::string AndroidURL;
    int64_t AppleID = 0;
    std::string IOSURL;
  };
  struct Sources {
    BitbucketAsset credits;
    std::string dataPath;  // the project's asset folder, "…/my-game/assets"
    std::optional<StoreLinks> store;
    std::vector<std::string> soundClipNames;
    std::string wikiAddress;  // the template's wiki, ending in "/zelkin/wiki/"
  };

  static constexpr const char* kVersion = "v1.0.1";

  static std::string Build(const Sources& sources);
  // Rewrites README.md in the project folder only when one is there; a failure names what stopped it.
  static runtime::Result WriteReadme(const std::string& projectFolder, const Sources& sources);

  // The folder that holds the asset folder, hyphens as spaces, in title case; empty for a path of one piece.
  static std::string GameName(std::string_view dataPath);
  // Each word's first letter upper case and the rest lower; words all in capitals stay as they are.
  static std::string ToTitleCase(std::string_view text);
  static std::string LicenseEnumToLicenseName(BitbucketAssetData::LicenseType license, std::string_view other);
  static std::string YearEnumToYearText(int32_t year);
  // The credit row of the first built-in sound whose name is a whole word of the clip's name; empty for none.
  static std::string SoundCreditRow(std::string_view clipName);
};

}  // namespace game
