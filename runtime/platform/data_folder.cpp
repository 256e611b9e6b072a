// Picks, locks and prepares the persistent data folder.
#include "runtime/platform/data_folder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/platform/settings.h"
#include "runtime/platform/text_file.h"

namespace runtime {
namespace {

// Where SDL would have put it: $XDG_DATA_HOME, else ~/.local/share; empty when neither is known.
std::string XdgDataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return fmt::format("{}/Fairway/{}", xdg, FAIRWAY_PRODUCT_NAME);
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return fmt::format("{}/.local/share/Fairway/{}", home, FAIRWAY_PRODUCT_NAME);
  return {};
}

// An advisory lock across processes; inside one process every DataFolder of a folder shares the one lock, since
// a second flock on a new descriptor would refuse our own.
std::shared_ptr<const int> LockFolder(const std::string& path, bool& inUse, std::string& error) {
  static std::mutex guard;
  static std::map<std::string, std::weak_ptr<const int>> held;
  const std::lock_guard<std::mutex> locked(guard);
  if (auto existing = held[path].lock()) return existing;
  const std::string file = fmt::format("{}/{}", path, DataFolder::kLockFileName);
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) {
    error = fmt::format("cannot open {}: {}", file, std::strerror(errno));
    return nullptr;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    inUse = errno == EWOULDBLOCK;
    error = fmt::format("cannot lock {}: {}", file, std::strerror(errno));
    ::close(fd);
    return nullptr;
  }
  auto lock = std::shared_ptr<const int>(new int(fd), [](const int* held) {
    ::close(*held);
    delete held;
  });
  held[path] = lock;
  return lock;
}

}  // namespace

DataFolder DataFolder::FromSettings(const Settings& settings) {
  std::string path = settings.GetString("data_dir");
  if (path.empty()) {
    if (char* pref = SDL_GetPrefPath("Fairway", FAIRWAY_PRODUCT_NAME); pref != nullptr) {
      path = pref;
      SDL_free(pref);
    } else {
      path = XdgDataFolder();
      if (path.empty()) {
        Log::Error(
            fmt::format("No folder for the save ({}; neither XDG_DATA_HOME nor HOME is set): progress is not saved "
                        "this run. Give one with --data-dir.",
                        SDL_GetError()));
        return DataFolder();
      }
    }
  }
  return DataFolder(std::move(path));
}

DataFolder::DataFolder(std::string path) : path_(std::move(path)) {
  while (path_.size() > 1 && path_.back() == '/') path_.pop_back();
  const Result made = TextFile::MakeFolder(path_);
  if (!made) {
    Log::Error(fmt::format("The data folder cannot be used: {}", made.error));
    return;
  }
  std::string lockError;
  lock_ = LockFolder(path_, inUse_, lockError);
  if (inUse_) {
    Log::Error(fmt::format("The data folder {} is in use by another running game.", path_));
    return;
  }
  // A folder where no lock can be taken (a read-only one) is still used as well as it can be.
  if (lock_ == nullptr) Log::Warning(fmt::format("The data folder is not locked: {}", lockError));
  usable_ = true;
  // A folder the game made is owner-only; one that others may write lets them swap the save file under it.
  struct stat info {};
  if (::stat(path_.c_str(), &info) == 0 && (info.st_mode & S_IWOTH) != 0) {
    Log::Warning(fmt::format("The data folder {} can be written by other users of this machine.", path_));
  }
  // A save killed between creating its temporary file and renaming it leaves the file behind; with the lock
  // held, no other game can be writing one right now.
  if (const int removed = lock_ != nullptr ? TextFile::RemoveTemporaries(path_) : 0; removed > 0) {
    Log::Info(fmt::format("Removed {} temporary files left by an interrupted save.", removed));
  }
}

std::string DataFolder::File(std::string_view name) const {
  // Without a folder there is no file: never a name at the root or in the working folder.
  return path_.empty() ? std::string() : fmt::format("{}/{}", path_, name);
}

}  // namespace runtime
