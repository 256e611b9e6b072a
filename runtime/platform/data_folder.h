// The persistent data folder: where the save file, the log file and the kept ids live.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace runtime {

class Settings;

class DataFolder {
 public:
  // The lock file every game holds while it runs on a folder.
  static constexpr std::string_view kLockFileName = ".fairway-lock";

  // The "data_dir" setting (the host maps --data-dir onto it), SDL's preference path for the game, or the XDG
  // data home; never the working folder: with none of them the folder is not usable (one error says why).
  static DataFolder FromSettings(const Settings& settings);
  // The folder is created owner-only if missing; a trailing separator is dropped. The folder is locked for this
  // process (InUse() when another game holds it); only then are the temporary files that killed saves left in it
  // removed. A folder that other users may write gets one warning.
  explicit DataFolder(std::string path);

  // No trailing separator, so "/GameData.dat" appends as the save store expects.
  const std::string& Path() const { return path_; }
  // The folder followed by "/" and the name; empty when there is no folder at all.
  std::string File(std::string_view name) const;
  bool Usable() const { return usable_; }
  // Another running game holds the folder: this one must not read or write it.
  bool InUse() const { return inUse_; }

 private:
  DataFolder() = default;

  std::string path_;
  bool usable_ = false;
  bool inUse_ = false;
  std::shared_ptr<const int> lock_;  // the open lock file; shared by every DataFolder of one folder in a process
};

}  // namespace runtime
