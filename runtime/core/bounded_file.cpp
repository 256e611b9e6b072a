// POSIX reads behind BoundedFile: opened non-blocking (a FIFO never hangs the open) and checked before reading.
#include "runtime/core/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace runtime {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

ResultOf<std::string> BoundedFile::Read(const std::string& path, size_t maxBytes) {
  // Nothing closes this descriptor automatically, so each return after a successful open has to
  // close it first.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Result::Fail(fmt::format("cannot open {}: {}", path, std::strerror(errno)));
  struct stat info {};
  // The open descriptor is checked, not the path, so the file examined is the one read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const char* kind = KindOf(info.st_mode);
    ::close(fd);
    return Result::Fail(fmt::format("cannot read {}: it is {}, not a regular file", path, kind));
  }
  // Refused before any memory is reserved; a file of exactly maxBytes still passes.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    ::close(fd);
    return Result::Fail(fmt::format("cannot read {}: it is larger than {} bytes", path, maxBytes));
  }
  std::string text;
  // Only a hint: the loop reads to the end of the file, whatever size was reported here.
  text.reserve(static_cast<size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal interrupted the call before it read anything, so the read is simply repeated.
      if (errno == EINTR) continue;
      // The message is built before close, which may overwrite errno.
      Result failed = Result::Fail(fmt::format("cannot read {}: {}", path, std::strerror(errno)));
      ::close(fd);
      return failed;
    }
    // Zero means end of file; an empty file therefore succeeds with an empty string.
    if (n == 0) break;
    // A file that grows while it is read is held to the same cap.
    if (text.size() + static_cast<size_t>(n) > maxBytes) {
      ::close(fd);
      return Result::Fail(fmt::format("cannot read {}: it is larger than {} bytes", path, maxBytes));
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace runtime
