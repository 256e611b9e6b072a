// The game's one log front: every message goes to the platform log, and to the log file and console when present.
#pragma once

#include <string_view>

namespace runtime {
class GameObject;
}

namespace game {

class Debug {
 public:
  static void Log(std::string_view message, const runtime::GameObject* context = nullptr);
  static void LogWarning(std::string_view message, const runtime::GameObject* context = nullptr);
  static void LogError(std::string_view message, const runtime::GameObject* context = nullptr);

  // The file and console sinks are found once, at the first message. A fresh engine (a test, a restarted host)
  // calls this so that its own sinks are found at the next message.
  static void ForgetSinks();
};

}  // namespace game
