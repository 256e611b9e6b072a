// The application's life as the game sees it: frame pacing the host applies, and the moments it must not miss
// (going to the background, losing focus, quitting), told to every listener before they happen.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace runtime {

class Application {
 public:
  // Pausing is the phone's move to the background; the desktop's focus loss comes as FocusLost.
  enum class Event : int32_t { Pausing, Resumed, FocusLost, FocusGained, Quitting };
  using Listener = std::function<void(Event event)>;

  // -1 lets the host run as fast as vertical sync allows.
  static int32_t TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }
  static int32_t VSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int32_t count) { vSyncCount_ = count < 0 ? 0 : count; }

  // Listeners hear events in the order they were added; the token removes one again, also from inside a call.
  static int32_t AddListener(Listener listener);
  static void RemoveListener(int32_t token);
  // Called by the host. Quitting is told once per run however many ways the run ends (window close, a quit
  // asked by the game, SIGTERM, the end of a script).
  static void Raise(Event event);
  // A new run (a new host in the same process) may quit again.
  static void ResetQuitting();

  static std::string_view EventName(Event event);

 private:
  static inline int32_t targetFrameRate_ = -1;
  static inline int32_t vSyncCount_ = 1;
};

}  // namespace runtime
