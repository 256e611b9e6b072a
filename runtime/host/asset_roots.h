// Where the game's assets are, found from the binary's own location so an installed or moved tree runs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace runtime {

class AssetRoots {
 public:
  // The folder name under <prefix>/share that an installed game keeps its assets in.
  static constexpr const char* kInstallFolder = "fairway";

  // The roots for Assets::SetRoots, tried in this order: the installed layout beside the binary
  // (<bin>/../share/fairway/assets), the build tree seen from the binary (the checkout may have moved), and the
  // folders the build was configured in. The first whose scenes are there wins; `binaryFolder` empty means the
  // running program's own folder.
  static std::vector<std::filesystem::path> Find(const std::filesystem::path& binaryFolder = {});

  // The running program's folder, or empty when the system does not say.
  static std::filesystem::path ProgramFolder();
};

}  // namespace runtime
