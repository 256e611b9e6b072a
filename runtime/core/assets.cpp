// Asset roots and whole-file reads.
#include "runtime/core/assets.h"

#include <fmt/format.h>

#include "runtime/core/bounded_file.h"

namespace runtime {
namespace {
// Turns relative asset paths into files under a process-wide list of roots and reads them whole.
// ReadText goes through Resolve and so keeps to the roots, while ReadFile opens the path it is
// given.
std::vector<std::filesystem::path>& RootList() {
  static std::vector<std::filesystem::path> roots;
  return roots;
}
}  // namespace

void Assets::SetRoots(std::vector<std::filesystem::path> roots) { RootList() = std::move(roots); }

const std::vector<std::filesystem::path>& Assets::Roots() { return RootList(); }

std::optional<std::filesystem::path> Assets::Resolve(std::string_view relative) {
  const std::filesystem::path asked(relative);
  // Asset paths stay inside the asset roots: no absolute paths and no way up.
  if (asked.is_absolute()) return std::nullopt;
  // Compared part by part, so "a/../b" is refused but a file named "a..b" is not.
  for (const auto& part : asked) {
    if (part == "..") return std::nullopt;
  }
  for (const auto& root : RootList()) {
    // The error code overload does not throw, so a missing or unreadable root just moves the
    // search on to the next.
    std::error_code error;
    const auto candidate = root / asked;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

ResultOf<std::string> Assets::ReadFile(const std::filesystem::path& path) {
  // A scene named on the command line or in a replay may be any path: only a regular file of a sane size is read.
  auto text = BoundedFile::Read(path.string());
  if (!text) return Result::Fail(fmt::format("{}: {}", path.string(), text.error));
  return text;
}

ResultOf<std::string> Assets::ReadText(std::string_view relative) {
  const auto path = Resolve(relative);
  if (!path) return Result::Fail(fmt::format("{}: file not found", relative));
  auto text = ReadFile(*path);
  // Worded again with the relative path, so the message names the asset as the caller wrote it.
  if (!text) return Result::Fail(fmt::format("{}: cannot be read", relative));
  return text;
}

}  // namespace runtime
