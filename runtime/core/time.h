// Scaled and unscaled clocks in whole microseconds, so sums of fixed steps never drift.
#pragma once

#include <cstdint>

namespace runtime {

struct TimeState {
  int64_t timeMicros = 0;          // game time: follows the time scale
  int64_t unscaledTimeMicros = 0;  // real frame time as stepped by the host
  int64_t deltaMicros = 0;
  int64_t unscaledDeltaMicros = 0;
  int64_t fixedTimeMicros = 0;
  int64_t fixedStepMicros = 20000;
  int64_t maximumDeltaMicros = 333333;  // a long stall is not replayed as hundreds of physics steps
  double timeScale = 1.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the current engine's clocks, in seconds.
class Time {
 public:
  static float DeltaTime();  // the fixed step inside physics-step callbacks
  static float UnscaledDeltaTime();
  static float TimeSinceStart();  // game time
  static float UnscaledTime();
  static float RealtimeSinceStartup();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static uint64_t FrameCount();
};

inline int64_t SecondsToMicros(double seconds) {
  return static_cast<int64_t>(seconds * 1e6 + (seconds >= 0 ? 0.5 : -0.5));
}
inline double MicrosToSeconds(int64_t micros) { return static_cast<double>(micros) * 1e-6; }

}  // namespace runtime
