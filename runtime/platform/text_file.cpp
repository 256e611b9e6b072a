// POSIX file operations behind TextFile: explicit fsyncs and owner-only modes that iostreams cannot give.
#include "runtime/platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace runtime {
namespace {

constexpr mode_t kFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kFolderMode = S_IRWXU;

// Call right after the failing system call, while errno still tells why.
Result Failure(std::string_view what, const std::string& path) {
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
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

bool TextFile::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ResultOf<std::string> TextFile::Read(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Failure("cannot open", path);
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Result failed = Failure("cannot read", path);
      ::close(fd);
      return failed;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

Result TextFile::WriteAtomic(const std::string& path, std::string_view text) {
  // One temporary name per process: a writer killed mid-write leaves a stray file that the next write reuses.
  const std::string temporary = fmt::format("{}.tmp{}", path, static_cast<long>(::getpid()));
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) return Failure("cannot create", temporary);
  // A stray file of an earlier run keeps its old mode through O_CREAT, so set it again.
  Result written;
  if (!(::fchmod(fd, kFileMode) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0)) {
    written = Failure("cannot write", temporary);
  }
  if (::close(fd) != 0 && written) written = Failure("cannot close", temporary);
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) written = Failure("cannot replace", path);
  if (!written) {
    ::unlink(temporary.c_str());
    return written;
  }
  // The rename is durable only once the folder's entry is on disk too.
  const int folder = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

Result TextFile::Append(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, kFileMode);
  if (fd < 0) return Failure("cannot open", path);
  Result appended;
  if (!WriteAll(fd, text)) appended = Failure("cannot append to", path);
  if (::close(fd) != 0 && appended) appended = Failure("cannot close", path);
  return appended;
}

bool TextFile::Remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

Result TextFile::MakeFolder(const std::string& path) {
  if (path.empty()) return Result::Fail("empty folder name");
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return Failure("cannot create folder", part);
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return Failure("not a folder:", path);
  }
  return {};
}

}  // namespace runtime
