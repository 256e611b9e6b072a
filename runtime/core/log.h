// The platform log: levelled messages with a stack-trace text, raised as an event to every listener.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace runtime {

class Log {
 public:
  enum class Level : int32_t { Info, Warning, Error, Exception };

  using Listener = std::function<void(const std::string& text, const std::string& trace, Level level)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  // An exception caught by the host; `trace` names where it was thrown.
  static void Exception(std::string_view text, std::string_view trace);
  static void Write(Level level, std::string_view text, std::string_view trace);

  // Listeners are called in the order they were added; the token removes one again.
  static int32_t AddListener(Listener listener);
  static void RemoveListener(int32_t token);

  // The callback the host is running now, so a message can say where it came from.
  static void SetTraceSource(std::function<std::string()> source);
  static std::string CurrentTrace();

  static const char* LevelName(Level level);
};

}  // namespace runtime
