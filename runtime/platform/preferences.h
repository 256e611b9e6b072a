// The player's choices about the app itself (fullscreen, sound in the background, camera shake), kept in their
// own small file in the data folder so the save file stays the game's record alone.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace runtime {

class Preferences {
 public:
  static constexpr const char* kFileName = "Preferences.json";

  // An empty path keeps the choices for this run only. A missing file gives the defaults; a broken one is
  // logged and read as missing, and is replaced at the next change.
  explicit Preferences(std::string path = {});

  bool GetBool(std::string_view key, bool fallback) const;
  // Written to the file at once (a crash-safe replacing write); a write that fails is logged and the value is
  // still kept for the run.
  void SetBool(std::string_view key, bool value);

 private:
  std::string path_;
  std::map<std::string, bool, std::less<>> values_;
};

}  // namespace runtime
