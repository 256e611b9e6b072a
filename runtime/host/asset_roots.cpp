// The candidate asset folders and the test that picks one: a root holds the loading scene.
#include "runtime/host/asset_roots.h"

#include <SDL.h>

#include <system_error>

namespace runtime {
namespace {

bool HoldsScenes(const std::filesystem::path& root) {
  std::error_code error;
  return std::filesystem::is_regular_file(root / "scenes" / "Loading.json", error);
}

}  // namespace

std::filesystem::path AssetRoots::ProgramFolder() {
  char* base = SDL_GetBasePath();
  if (base == nullptr) return {};
  std::filesystem::path folder(base);
  SDL_free(base);
  return folder;
}

std::vector<std::filesystem::path> AssetRoots::Find(const std::filesystem::path& binaryFolder) {
  const std::filesystem::path bin = binaryFolder.empty() ? ProgramFolder() : binaryFolder;
  struct Candidate {
    std::filesystem::path source;
    std::filesystem::path generated;
  };
  std::vector<Candidate> candidates;
  if (!bin.empty()) {
    // The install puts the generated sounds beside the source assets, so one root serves both.
    const auto installed = (bin / ".." / "share" / kInstallFolder / "assets").lexically_normal();
    candidates.push_back({installed, installed});
    candidates.push_back({(bin / FAIRWAY_ASSETS_FROM_BINARY).lexically_normal(),
                          (bin / FAIRWAY_GENERATED_ASSETS_FROM_BINARY).lexically_normal()});
  }
  candidates.push_back({FAIRWAY_ASSETS_DIR, FAIRWAY_GENERATED_ASSETS_DIR});
  for (const Candidate& candidate : candidates) {
    if (!HoldsScenes(candidate.source)) continue;
    if (candidate.generated == candidate.source) return {candidate.source};
    return {candidate.source, candidate.generated};
  }
  // Nothing found: keep the configured folders, so the load error names the usual place.
  return {FAIRWAY_ASSETS_DIR, FAIRWAY_GENERATED_ASSETS_DIR};
}

}  // namespace runtime
