// Reading and crash-safe writing of the player's own settings file.
#include "runtime/platform/player_settings.h"

#include <fmt/format.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "runtime/platform/settings.h"
#include "runtime/platform/text_file.h"

namespace runtime {
namespace {

// Loads the player's choices into Settings and writes a changed one back to the same JSON file.
// Store reads the old file, changes one key, feeds the result to the live settings and then
// replaces the file, so both hold the same entries.
std::string PathIn(const std::string& dataFolder) {
  return (std::filesystem::path(dataFolder) / PlayerSettings::kFileName).string();
}

}  // namespace

Result PlayerSettings::Load(const std::string& dataFolder, Settings& settings) {
  if (dataFolder.empty()) return {};
  const std::string path = PathIn(dataFolder);
  if (!TextFile::Exists(path)) return {};
  return settings.LoadFile(path);
}

Result PlayerSettings::Store(const std::string& dataFolder, Settings& settings, std::string_view key,
                             std::string_view value) {
  nlohmann::json object = nlohmann::json::object();
  const std::string path = PathIn(dataFolder);
  if (!dataFolder.empty() && TextFile::Exists(path)) {
    // A broken file is replaced: it held nothing the game could read anyway.
    if (auto text = TextFile::Read(path)) {
      // With exceptions off, broken text gives a discarded value; is_object() is then false and
      // the empty object stays.
      nlohmann::json read = nlohmann::json::parse(*text, nullptr, false);
      if (read.is_object()) object = std::move(read);
    }
  }
  object[std::string(key)] = std::string(value);
  // Runs before the folder check and the write, so the choice applies to this run even when it
  // cannot be saved.
  FAIRWAY_TRY(settings.LoadText(object.dump(), PlayerSettings::kFileName));
  if (dataFolder.empty()) return Result::Fail(fmt::format("No data folder: the {} choice is not kept", key));
  return TextFile::WriteAtomic(path, object.dump(2) + "\n");
}

}  // namespace runtime
