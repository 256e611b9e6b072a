// The player's switches about the app itself (fullscreen, sound in the background, camera shake): read through the
// settings and kept in the player's settings file (Settings.json, beside the language and the accessibility
// choices), so the save file stays the game's record alone and the command line still wins.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

class Settings;

class Preferences {
 public:
  // An empty data folder keeps the switches for this run only.
  Preferences(std::string dataFolder, Settings& settings);
  bool GetBool(std::string_view key, bool fallback) const;
  // Written to the file at once (a crash-safe replacing write); a write that fails is logged and the value is
  // still kept for the run.
  void SetBool(std::string_view key, bool value);

 private:
  std::string dataFolder_;
  Settings* settings_;
};

}  // namespace runtime
