// Frame pacing the game asks for: a target frame rate and vertical sync, applied by the window host.
#pragma once

#include <cstdint>

namespace runtime {

class Application {
 public:
  // -1 lets the host run as fast as vertical sync allows.
  static int32_t TargetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int32_t fps) { targetFrameRate_ = fps; }
  static int32_t VSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int32_t count) { vSyncCount_ = count < 0 ? 0 : count; }

 private:
  static inline int32_t targetFrameRate_ = -1;
  static inline int32_t vSyncCount_ = 1;
};

}  // namespace runtime
