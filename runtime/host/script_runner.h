// Drives a run from outside, one command a line: frames, seconds, tap, touch, key, call, dump, screenshot, log,
// hash.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "runtime/core/result.h"

namespace runtime {

class Host;

class ScriptRunner {
 public:
  // No command needs more; a longer line fails the script.
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  ScriptRunner(Host& host, std::ostream& out);
  ~ScriptRunner();

  // Runs every line; returns the exit status: 0 when the script ended, 3 at the first failing command
  // (after printing one line that names the script line).
  int Run(std::istream& script, const std::string& name);
  // One command; a failure says what went wrong.
  Result Execute(const std::string& line);

 private:
  Result Call(const std::vector<std::string>& words);
  Result Dump(const std::vector<std::string>& words);
  void FlushLog();

  Host& host_;
  std::ostream& out_;
  int32_t logToken_ = 0;
  std::vector<std::string> logLines_;
};

}  // namespace runtime
