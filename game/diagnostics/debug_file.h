// The rolling log file "Debug.dat" in the data folder: the newest lines, oldest first.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class DebugFile : public runtime::Component {
 public:
  // Only the end of an old log is read: a huge file is trimmed, never loaded whole.
  static constexpr size_t kMaxReadBytes = 256 * 1024;

  FAIRWAY_ENUM(LogType, Log = 0, LogWarning = 1, LogError = 2, LogException = 3);

  static void Describe(runtime::TypeBuilder<DebugFile>& type);

  void Log(std::string_view message, LogType type);

  // The line as the file holds it, without its date: the label and the message on one line.
  static std::string Entry(std::string_view message, LogType type);
  const std::string& FilePath() const { return path_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t _maxMessages = 15;

  std::string path_;
  // What the file holds, so a message never reads the file back.
  std::deque<std::string> lines_;
  bool loaded_ = false;
  // The file could not be used (a link, a FIFO, a folder, no permission): said once, then the log goes on
  // without it.
  bool refused_ = false;
};

}  // namespace game
