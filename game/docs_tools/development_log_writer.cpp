// Editing the credits file's development log in place.
#include "game/docs_tools/development_log_writer.h"

#include <nlohmann/json.hpp>

#include "game/util/string_extension.h"
#include "runtime/core/enum_names.h"
#include "runtime/platform/text_file.h"

namespace game {

// Merges non-blank log lines into the JSON credits file: it filters the lines, parses the file,
// finds or creates the entry for the date, and writes the whole document back. Each failed check
// returns before the write, leaving the file untouched.
runtime::Result DevelopmentLogWriter::Add(const std::string& creditsFile, const BitbucketDevelopmentLogData& entry) {
  using Json = nlohmann::json;
  std::vector<std::string> lines;
  for (const std::string& line : entry.LogList) {
    if (!StringExtension::IsBlank(line)) lines.push_back(line);
  }
  if (lines.empty()) return runtime::Result::Fail(creditsFile + ": no log line to add");
  auto text = runtime::TextFile::Read(creditsFile);
  if (!text) return runtime::Result::Fail(creditsFile + ": cannot be read");
  // With exceptions off, bad JSON comes back as a discarded value, tested next.
  Json credits = Json::parse(*text, nullptr, false);
  if (credits.is_discarded() || !credits.is_object()) return runtime::Result::Fail(creditsFile + ": malformed JSON");
  // A reference into credits, so edits to log reach the final dump; a missing key is created as
  // null.
  Json& log = credits["DevelopmentLogList"];
  if (log.is_null()) log = Json::array();
  if (!log.is_array()) return runtime::Result::Fail(creditsFile + ": DevelopmentLogList: expected a list");

  const std::string month(runtime::EnumName(entry.Month));
  Json* sameDay = nullptr;
  for (Json& existing : log) {
    if (existing.is_object() && existing.value("Month", "") == month && existing.value("Day", 0) == entry.Day &&
        existing.value("Year", 0) == entry.Year && existing.value("LogList", Json()).is_array()) {
      // With no break, the last of several matching entries wins.
      sameDay = &existing;
    }
  }
  if (sameDay == nullptr) {
    // The search is over, so growing the array invalidates no pointer still in use.
    log.push_back(Json{{"Month", month}, {"Day", entry.Day}, {"Year", entry.Year}, {"LogList", Json::array()}});
    sameDay = &log.back();
  }
  for (const std::string& line : lines) (*sameDay)["LogList"].push_back(line);
  return runtime::TextFile::WriteAtomic(creditsFile, credits.dump(2) + "\n");
}

}  // namespace game
