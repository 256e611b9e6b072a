// Naming, making and pruning the kept copies of damaged save files.
#include "game/core/save_backups.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <optional>
#include <utility>

#include "runtime/platform/text_file.h"

namespace game {
namespace {

constexpr std::string_view kMark = ".bad-";
constexpr int kMaxSameSecond = 100;

// The order of a kept copy's name: its time stamp, then its number within that second (1 when it has none).
using Order = std::pair<std::string, int>;

bool AllDigits(std::string_view text) {
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  return !text.empty() && std::all_of(text.begin(), text.end(), digit);
}

std::optional<Order> OrderOf(std::string_view suffix) {
  // "YYYYMMDD-HHMMSS" or "YYYYMMDD-HHMMSS-N"
  if (suffix.size() < 15 || !AllDigits(suffix.substr(0, 8)) || suffix[8] != '-' || !AllDigits(suffix.substr(9, 6))) {
    return std::nullopt;
  }
  const std::string_view rest = suffix.substr(15);
  if (rest.empty()) return Order{std::string(suffix), 1};
  if (rest.front() != '-' || !AllDigits(rest.substr(1)) || rest.size() > 4) return std::nullopt;
  return Order{std::string(suffix.substr(0, 15)), std::stoi(std::string(rest.substr(1)))};
}

// The kept copies of a save file with their orders, oldest first.
std::vector<std::pair<Order, std::string>> Listed(const std::string& savePath) {
  const std::filesystem::path save(savePath);
  const std::string prefix = save.filename().string() + std::string(kMark);
  std::vector<std::pair<Order, std::string>> found;
  std::error_code code;
  for (const auto& entry : std::filesystem::directory_iterator(save.parent_path(), code)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    if (auto order = OrderOf(std::string_view(name).substr(prefix.size()))) {
      found.emplace_back(*order, entry.path().string());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string StampOf(std::chrono::system_clock::time_point now) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04d}{:02d}{:02d}-{:02d}{:02d}{:02d}", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec);
}

}  // namespace

runtime::ResultOf<std::string> SaveBackups::Keep(const std::string& savePath,
                                                 std::chrono::system_clock::time_point now) {
  const std::string stamp = StampOf(now);
  // A copy made within the same second as the newest one comes after it, even when older ones of that second
  // (with lower numbers) are gone already.
  int number = 1;
  if (const auto copies = Listed(savePath); !copies.empty() && copies.back().first.first == stamp) {
    number = copies.back().first.second + 1;
  }
  std::string made;
  runtime::Result kept = runtime::Result::Fail("every name of this second is taken");
  for (const int last = number + kMaxSameSecond; !kept && number < last; ++number) {
    made = number == 1 ? fmt::format("{}{}{}", savePath, kMark, stamp)
                       : fmt::format("{}{}{}-{}", savePath, kMark, stamp, number);
    bool nameTaken = false;
    kept = runtime::TextFile::KeepAs(savePath, made, &nameTaken);
    if (!kept && !nameTaken) return kept;
  }
  if (!kept) return kept;
  // The oldest go first; the copy just made stays whatever the clock did.
  std::vector<std::string> copies = List(savePath);
  std::erase(copies, made);
  for (size_t i = 0; i + (kKept - 1) < copies.size(); ++i) {
    std::error_code ignored;
    std::filesystem::remove(copies[i], ignored);
  }
  return std::filesystem::path(made).filename().string();
}

std::vector<std::string> SaveBackups::List(const std::string& savePath) {
  std::vector<std::string> paths;
  for (auto& [order, path] : Listed(savePath)) paths.push_back(std::move(path));
  return paths;
}

}  // namespace game
