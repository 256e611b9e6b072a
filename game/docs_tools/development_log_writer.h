// Adds a dated development-log entry to a project's credits data, so a designer never edits the JSON by hand.
#pragma once

#include <string>
#include <vector>

#include "game/docs_tools/bitbucket_development_log_data.h"
#include "runtime/core/result.h"

namespace game {

class DevelopmentLogWriter {
 public:
  // Appends the lines to the entry of the entry's date when the log has one, else adds a new entry at the end; the
  // rest of the file is kept. Blank lines are left out; with nothing left, nothing is written. A failure names the
  // file and what stopped it.
  static runtime::Result Add(const std::string& creditsFile, const BitbucketDevelopmentLogData& entry);
};

}  // namespace game
