// The game's one log front: every message goes to the platform log, and to the log file and console when present.
#pragma once

#include <string_view>

namespace runtime {
class GameObject;
}

namespace game {

class DebugFile;
class DebugScreen;

class Debug {
 public:
  static void Log(std::string_view message, const runtime::GameObject* context = nullptr);
  static void LogWarning(std::string_view message, const runtime::GameObject* context = nullptr);
  static void LogError(std::string_view message, const runtime::GameObject* context = nullptr);

  // The log file and the console bind themselves to the running engine when they wake and unbind when they go,
  // so each engine's messages reach its own sinks, whatever engines the process ran before. A second one of a
  // kind in the same engine takes over from the first.
  static void Bind(DebugFile& file);
  static void Unbind(DebugFile& file);
  static void Bind(DebugScreen& screen);
  static void Unbind(DebugScreen& screen);
};

}  // namespace game
