// The choices a player makes on the options screen that belong to the device rather than to the game's progress
// (the language): kept in Settings.json in the data folder, beside the save file but apart from it, so the save
// file's format stays as it is.
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/result.h"

namespace runtime {

class Settings;

class PlayerSettings {
 public:
  static constexpr const char* kFileName = "Settings.json";

  // Reads the file into the settings' file values, over the shipped ones; the command line and the environment
  // still win. A missing file is a first start; a broken one is reported and its values left out.
  static Result Load(const std::string& dataFolder, Settings& settings);
  // Sets the value in the settings and writes it into the file, keeping the other keys there.
  static Result Store(const std::string& dataFolder, Settings& settings, std::string_view key, std::string_view value);
};

}  // namespace runtime
