// The persistent data folder: where the save file, the log file and the kept ids live.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

class Settings;

class DataFolder {
 public:
  // The "data_dir" setting (the host maps --data-dir onto it) or SDL's preference path for the game.
  static DataFolder FromSettings(const Settings& settings);
  // The folder is created owner-only if missing; a trailing separator is dropped. Temporary files that killed
  // saves left in it are removed, and a folder that other users may write gets one warning.
  explicit DataFolder(std::string path);

  // No trailing separator, so "/GameData.dat" appends as the save store expects.
  const std::string& Path() const { return path_; }
  // The folder followed by "/" and the name.
  std::string File(std::string_view name) const;
  bool Usable() const { return usable_; }

 private:
  std::string path_;
  bool usable_ = false;
};

}  // namespace runtime
