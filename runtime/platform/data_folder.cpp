// Picks and prepares the persistent data folder.
#include "runtime/platform/data_folder.h"

#include <SDL.h>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/settings.h"
#include "runtime/platform/text_file.h"

namespace runtime {

// Chooses the data folder from the setting, then SDL's preference path, then the working folder,
// and the constructor tries to create it. A failure is logged and kept in usable_, so the object
// exists either way.
DataFolder DataFolder::FromSettings(const Settings& settings) {
  std::string path = settings.GetString("data_dir");
  if (path.empty()) {
    if (char* pref = SDL_GetPrefPath("Fairway", FAIRWAY_PRODUCT_NAME); pref != nullptr) {
      path = pref;
      SDL_free(pref);
    } else {
      Log::Warning(fmt::format("No preference folder ({}); keeping data in the working folder.", SDL_GetError()));
      path = ".";
    }
  }
  return DataFolder(std::move(path));
}

// Trailing slashes go because File adds its own: "saves//" becomes "saves", while a lone "/"
// stays.
DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  const Result made = TextFile::MakeFolder(path_);
  usable_ = made.ok();
  if (!usable_) Log::Error(fmt::format("The data folder cannot be used: {}", made.error));
}

std::string DataFolder::File(std::string_view name) const { return fmt::format("{}/{}", path_, name); }

}  // namespace runtime
