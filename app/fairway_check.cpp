// fairway-check: the designer's checking tool. Runs every design-time check over a scene and its data assets and
// prints each finding with its place; exit status 1 when there is any.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/design_checks/design_check.h"

namespace {

// Gathers the command line into locals, loads the scene and its data into one sources object,
// completes that object's settings, and passes it to the checks. The settings have to be in place
// before Run, since the store links come from them. The report goes to standard output and errors
// go to standard error. Each early return gives 2, which keeps a failed start apart from a run
// with findings.
int Usage() {
  std::fprintf(stderr,
               "usage: fairway-check SCENE [--assets DIR] [--settings FILE] [--set KEY=VALUE] [--areas] [--ad-names]\n"
               "Checks SCENE (e.g. assets/scenes/Game.json) and the data assets it names as the editor would, and\n"
               "prints one line per finding: FILE: PLACE: MESSAGE. Exit status 0 with nothing to report, 1 with\n"
               "findings, 2 for a bad command line or a scene that cannot be read.\n"
               "  --assets DIR     the asset root the scene's data paths start from (default: the folder above\n"
               "                   the scene's folder)\n"
               "  --settings FILE  the settings the store links come from (default: DIR/settings.json)\n"
               "  --areas          also print what the editor draws for the spawner and the camera\n"
               "  --ad-names       also print the three ad unit names to create in the ad console\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scene;
  std::string assets;
  std::string settingsFile;
  bool areas = false;
  bool adNames = false;
  std::vector<std::string> assignments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option that takes a value matches only when another argument follows, so a trailing
    // --assets ends in Usage. The next argument is taken whatever it looks like: in "--assets
    // --areas" the folder becomes "--areas".
    const bool hasValue = i + 1 < argc;
    if (argument == "--assets" && hasValue) {
      assets = argv[++i];
    } else if (argument == "--settings" && hasValue) {
      settingsFile = argv[++i];
    } else if (argument == "--set" && hasValue) {
      assignments.emplace_back(argv[++i]);
    } else if (argument == "--areas") {
      areas = true;
    } else if (argument == "--ad-names") {
      adNames = true;
    } else if (!argument.empty() && argument[0] != '-' && scene.empty()) {
      scene = argument;
    } else {
      return Usage();
    }
  }
  if (scene.empty()) return Usage();
  // Going up two folders turns assets/scenes/Game.json into assets. A bare Game.json leaves an
  // empty path, which becomes "." in the Load call.
  const std::filesystem::path root =
      assets.empty() ? std::filesystem::path(scene).parent_path().parent_path() : std::filesystem::path(assets);

  auto sources = game::DesignCheck::Load(scene, root.empty() ? std::filesystem::path(".") : root);
  if (!sources) {
    std::fprintf(stderr, "fairway-check: %s\n", sources.error.c_str());
    return 2;
  }
  // The default file may be absent without an error; a file named with --settings skips this test
  // and goes straight to LoadFile.
  if (settingsFile.empty() && std::filesystem::exists(sources->assetRoot / "settings.json")) {
    settingsFile = (sources->assetRoot / "settings.json").string();
  }
  if (!settingsFile.empty()) {
    if (const runtime::Result loaded = sources->settings.LoadFile(settingsFile); !loaded) {
      std::fprintf(stderr, "fairway-check: %s\n", loaded.error.c_str());
      return 2;
    }
  }
  // The assignments wait in a list until here because the settings they change belong to sources,
  // which exists only after Load.
  for (const std::string& assignment : assignments) {
    if (!sources->settings.SetOverride(assignment)) return Usage();
  }

  const game::DesignFindings findings = game::DesignCheck::Run(*sources);
  for (const game::DesignFinding& finding : findings) std::printf("%s\n", finding.Line().c_str());
  if (areas) std::fputs(game::DesignCheck::DrawnAreas(*sources).c_str(), stdout);
  if (adNames) std::fputs(game::DesignCheck::AdUnitNames().c_str(), stdout);
  return findings.empty() ? 0 : 1;
}
