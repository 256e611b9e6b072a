// Loading what the checks read, and running them in one order.
#include "game/design_checks/design_check.h"

#include "game/core/store_links.h"
#include "runtime/platform/app_info.h"
#include "runtime/platform/text_file.h"

namespace game {

// Leaves settings at its default, so a caller who wants store links taken from there has to fill
// it in afterwards. The asset root is not tested here; a wrong one shows only when ReadAsset finds
// nothing.
runtime::ResultOf<DesignCheck::Sources> DesignCheck::Load(const std::string& sceneFile,
                                                          const std::filesystem::path& assetRoot) {
  Sources sources;
  sources.sceneName = sceneFile;
  sources.assetRoot = assetRoot;
  auto text = runtime::TextFile::Read(sceneFile);
  if (!text) return runtime::Result::Fail(sceneFile + ": cannot be read");
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // the next test catches.
  sources.scene = nlohmann::json::parse(*text, nullptr, false);
  if (sources.scene.is_discarded() || !sources.scene.is_object()) {
    return runtime::Result::Fail(sceneFile + ": not a scene (malformed JSON or no object at the top)");
  }
  return sources;
}

std::optional<nlohmann::json> DesignCheck::ReadAsset(const Sources& sources, const std::string& relativePath) {
  // An empty path joined to the root would name the root directory itself, so it is turned away
  // before reading.
  if (relativePath.empty()) return std::nullopt;
  auto text = runtime::TextFile::Read((sources.assetRoot / relativePath).string());
  if (!text) return std::nullopt;
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

DesignFindings DesignCheck::Run(const Sources& sources) {
  DesignFindings all = Spawner(sources);
  // The loop takes each part by value because the elements of an initializer list are const; the
  // strings can be moved only out of a copy.
  for (DesignFindings part : {GameControllerLinks(sources), Ads(sources)}) {
    all.insert(all.end(), std::make_move_iterator(part.begin()), std::make_move_iterator(part.end()));
  }
  return all;
}

std::string DesignCheck::AdUnitNames() {
  const char* product = runtime::AppInfo::ProductName();
  return StoreLinks::AdUnitName(product, "_Android_Banner") + "\n" +
         StoreLinks::AdUnitName(product, "_Android_Interstitial") + "\n" +
         StoreLinks::AdUnitName(product, "_Android_RewardedVideo") + "\n";
}

}  // namespace game
