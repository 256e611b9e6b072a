// POSIX file operations behind TextFile: explicit fsyncs and owner-only modes that iostreams cannot give.
#include "runtime/platform/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <fmt/format.h>

#include "runtime/core/bounded_file.h"
#include "runtime/platform/persistent_storage.h"

namespace runtime {
namespace {

constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kFolderMode = S_IRWXU;
// Every temporary name starts with this, so a start removes only files this game's writer made.
constexpr std::string_view kTemporaryPrefix = ".fairway-tmp-";
// Shared by RandomDraw and IsTemporaryName: the names drawn and the names recognised must keep the
// same length.
constexpr size_t kDrawLength = 8;
// Enough fresh names that only planted files, never chance, use them all up.
constexpr int kNameAttempts = 16;

std::string RandomDraw() {
  static constexpr std::string_view kDigits = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kDrawLength] = {};
#if defined(__EMSCRIPTEN__)
  // The browser gives its random bytes through getentropy only (a failure leaves the zeros: the exclusive
  // create and the retries with other names still hold).
  (void)::getentropy(bytes, sizeof bytes);
#else
  size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
#endif
  std::string draw;
  for (unsigned char byte : bytes) draw.push_back(kDigits[byte % kDigits.size()]);
  return draw;
}

TextFile::NameDraw currentDraw = &RandomDraw;

// Call right after the failing system call, while errno still tells why.
Result Failure(std::string_view what, std::string_view path) {
  return Result::Fail(fmt::format("{} {}: {}", what, path, std::strerror(errno)));
}

bool WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take only part of the text, so the next round carries on from where it stopped.
    done += static_cast<size_t>(n);
  }
  return true;
}

// Paths are put together in strings kept per thread: the save file is replaced on every coin picked up, and once
// they have grown that allocates nothing.
std::string& ScratchPath(int which) {
  // Two slots, because WriteAtomic works with its temporary path in slot 0 and SyncFolderOf fills
  // slot 1. A further use of a slot overwrites what an earlier reference to it shows.
  thread_local std::string paths[2];
  return paths[which];
}

// "save.json" gives ".", "/save.json" gives "/" and "/data/save.json" gives "/data".
std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A rename or a new link is durable only once the folder's entry is on disk too.
void SyncFolderOf(std::string_view path) {
  std::string& folderPath = ScratchPath(1);
  folderPath.assign(FolderOf(path));
  const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing is best effort: the file is already in place, so a failure here is not reported.
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

// Opens a file for the log's careful reads and appends: no link followed, no wait on a FIFO or device, and
// anything but a regular file refused. On failure, `refused` tells FailureOfOpen what errno cannot.
int OpenRegular(const std::string& path, int flags, bool& refused) {
  refused = false;
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, kFileMode);
  if (fd < 0) return -1;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    refused = true;
    return -1;
  }
  return fd;
}

Result FailureOfOpen(std::string_view path, bool refused) {
  if (refused) return Result::Fail(fmt::format("cannot open {}: not a regular file", path));
  if (errno == ELOOP) return Result::Fail(fmt::format("cannot open {}: it is a link, which is not followed", path));
  // Opening a FIFO for writing without a reader, non-blocking.
  if (errno == ENXIO) return Result::Fail(fmt::format("cannot open {}: not a regular file", path));
  return Failure("cannot open", path);
}

}  // namespace

bool TextFile::Exists(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link to a regular file counts, while a folder does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ResultOf<std::string> TextFile::Read(const std::string& path) {
  // The save and the kept ids are small; a device or a FIFO planted at their names is refused, never read.
  return BoundedFile::Read(path);
}

Result TextFile::WriteAtomic(const std::string& path, std::string_view text) {
  if (path.empty() || path.back() == '/') return Result::Fail(fmt::format("cannot write \"{}\": no file name", path));
  std::string& temporary = ScratchPath(0);
  const size_t slash = path.rfind('/');
  const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
  temporary.assign(path, 0, nameAt).append(kTemporaryPrefix).append(path, nameAt).append("-");
  const size_t stem = temporary.size();
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary.resize(stem);
    temporary.append(currentDraw());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure("cannot create a temporary file beside", path);
  Result written;
  if (!(WriteAll(fd, text) && ::fsync(fd) == 0)) written = Failure("cannot write", temporary);
  if (::close(fd) != 0 && written) written = Failure("cannot close", temporary);
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = Failure("cannot replace", path);
  if (!written) {
    ::unlink(temporary.c_str());
    return written;
  }
  SyncFolderOf(path);
  PersistentStorageChanged(true);
  return {};
}

Result TextFile::KeepAs(const std::string& path, const std::string& copyPath, bool* nameTaken) {
#if defined(__EMSCRIPTEN__)
  // The browser's file system has neither hard links nor a no-replace rename; nothing else writes there, so a
  // look before the rename keeps what is at the copy's name.
  struct stat existing {};
  if (::lstat(copyPath.c_str(), &existing) == 0) {
    errno = EEXIST;
  } else if (::rename(path.c_str(), copyPath.c_str()) == 0) {
    PersistentStorageChanged(true);
    return {};
  }
#else
  if (::link(path.c_str(), copyPath.c_str()) == 0 ||
      (errno != EEXIST && ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, copyPath.c_str(), RENAME_NOREPLACE) == 0)) {
    SyncFolderOf(copyPath);
    return {};
  }
#endif
  if (nameTaken != nullptr) *nameTaken = errno == EEXIST;
  return Failure("cannot keep a copy as", copyPath);
}

bool TextFile::IsTemporaryName(std::string_view fileName) {
  if (fileName.size() < kTemporaryPrefix.size() + 2 + kDrawLength || !fileName.starts_with(kTemporaryPrefix)) {
    return false;
  }
  const std::string_view draw = fileName.substr(fileName.size() - kDrawLength);
  for (char c : draw) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0 && std::islower(static_cast<unsigned char>(c)) == 0) {
      return false;
    }
  }
  return fileName[fileName.size() - kDrawLength - 1] == '-';
}

// Age is not looked at, so a WriteAtomic under way in this folder would lose its file; call this
// when none is running.
int TextFile::RemoveTemporaries(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat info {};
    const int folderFd = ::dirfd(listing);
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A link is removed itself, never its target; folders and devices with a matching name stay.
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) continue;
    if (::unlinkat(folderFd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(listing);
  return removed;
}

// Returns the previous source so a caller can put it back; null selects RandomDraw. Draws should
// be 8 lower-case letters or digits, or IsTemporaryName will not recognise the leftovers.
TextFile::NameDraw TextFile::SetTemporaryNameDraw(NameDraw draw) {
  const NameDraw previous = currentDraw;
  currentDraw = draw != nullptr ? draw : &RandomDraw;
  return previous;
}

Result TextFile::Append(const std::string& path, std::string_view text) {
  bool refused = false;
  const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_APPEND, refused);
  if (fd < 0) return FailureOfOpen(path, refused);
  Result appended;
  if (!WriteAll(fd, text)) appended = Failure("cannot append to", path);
  if (::close(fd) != 0 && appended) appended = Failure("cannot close", path);
  if (appended) PersistentStorageChanged(false);
  return appended;
}

ResultOf<std::string> TextFile::ReadTail(const std::string& path, size_t maxBytes, bool* missing) {
  if (missing != nullptr) *missing = false;
  bool refused = false;
  const int fd = OpenRegular(path, O_RDONLY, refused);
  if (fd < 0) {
    if (missing != nullptr) *missing = !refused && errno == ENOENT;
    return FailureOfOpen(path, refused);
  }
  struct stat info {};
  const off_t size = ::fstat(fd, &info) == 0 ? info.st_size : 0;
  const off_t start = size > static_cast<off_t>(maxBytes) ? size - static_cast<off_t>(maxBytes) : 0;
  std::string text;
  char buffer[16384];
  for (off_t at = start; text.size() < maxBytes;) {
    const ssize_t n = ::pread(fd, buffer, std::min(sizeof buffer, maxBytes - text.size()), at);
    if (n < 0) {
      if (errno == EINTR) continue;
      Result failed = Failure("cannot read", path);
      ::close(fd);
      return failed;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    at += n;
  }
  ::close(fd);
  // A cut-off first line is not a line of the log.
  if (start > 0) {
    const size_t newline = text.find('\n');
    text.erase(0, newline == std::string::npos ? text.size() : newline + 1);
  }
  return text;
}

bool TextFile::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

Result TextFile::MakeFolder(const std::string& path) {
  if (path.empty()) return Result::Fail("empty folder name");
  // Starting at 1 skips a leading slash: "/a/b" creates "/a", then "/a/b", where find returns npos
  // and the loop ends.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return Failure("cannot create folder", part);
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  // EEXIST was accepted above, and it is also what mkdir gives when a plain file has the name, so
  // the result is checked here.
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return Failure("not a folder:", path);
  }
  return {};
}

}  // namespace runtime
