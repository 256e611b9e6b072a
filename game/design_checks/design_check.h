// The designer's checking tool: every check the editor would run when a designer edits the scene or its data
// assets, run over the files as they stand. Nothing of the game is started; each finding names its place.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "game/design_checks/design_finding.h"
#include "game/design_checks/scene_json.h"
#include "runtime/core/result.h"
#include "runtime/platform/settings.h"

namespace game {

class DesignCheck {
 public:
  struct Sources {
    std::string sceneName;  // the scene file as the designer named it
    nlohmann::json scene;
    std::filesystem::path assetRoot;  // data asset paths in the scene are relative to it
    runtime::Settings settings;       // the store links come from here before the scene
  };

  // A scene that cannot be read at all is a failure; everything after that is a finding.
  static runtime::ResultOf<Sources> Load(const std::string& sceneFile, const std::filesystem::path& assetRoot);

  // All findings, in the order: spawner and patterns, game controller, ads.
  static DesignFindings Run(const Sources& sources);
  static DesignFindings Spawner(const Sources& sources);
  static DesignFindings GameControllerLinks(const Sources& sources);
  static DesignFindings Ads(const Sources& sources);

  // What the editor draws over the scene (the spawner's points and areas, the camera's boxes), as text.
  static std::string DrawnAreas(const Sources& sources);
  // The three ad unit names a designer types into the ad console, one a line.
  static std::string AdUnitNames();

  // A data asset named by the scene, read as JSON; nothing when it is missing or malformed.
  static std::optional<nlohmann::json> ReadAsset(const Sources& sources, const std::string& relativePath);

 private:
  static void RewardPayout(const Sources& sources, const SceneJson::Found& game, DesignFindings& out);
};

}  // namespace game
