// Where asset files are found: the source assets folder and the build's generated assets.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/result.h"

namespace runtime {

class Assets {
 public:
  // Searched in order; a relative asset path such as "scenes/Game.json" resolves in the first root that has it.
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();
  static std::optional<std::filesystem::path> Resolve(std::string_view relative);
  // The whole file, or a failure naming the file.
  static ResultOf<std::string> ReadText(std::string_view relative);
  static ResultOf<std::string> ReadFile(const std::filesystem::path& path);
};

}  // namespace runtime
