// Static clock accessors over the current engine.
#include "runtime/core/time.h"

#include "runtime/core/engine.h"

namespace runtime {
namespace {
// Converts the current engine's microsecond clocks to float seconds on each call, holding no state
// here. During a fixed step, DeltaTime and TimeSinceStart switch to the fixed clock; with the
// default step of 20000, DeltaTime gives 0.02.
const TimeState& Now() { return Engine::Current().Clock(); }
}  // namespace

float Time::DeltaTime() {
  const TimeState& t = Now();
  return static_cast<float>(MicrosToSeconds(t.inFixedStep ? t.fixedStepMicros : t.deltaMicros));
}
float Time::UnscaledDeltaTime() { return static_cast<float>(MicrosToSeconds(Now().unscaledDeltaMicros)); }
float Time::TimeSinceStart() {
  const TimeState& t = Now();
  return static_cast<float>(MicrosToSeconds(t.inFixedStep ? t.fixedTimeMicros : t.timeMicros));
}
float Time::UnscaledTime() { return static_cast<float>(MicrosToSeconds(Now().unscaledTimeMicros)); }
float Time::RealtimeSinceStartup() { return UnscaledTime(); }
float Time::FixedDeltaTime() { return static_cast<float>(MicrosToSeconds(Now().fixedStepMicros)); }
float Time::TimeScale() { return static_cast<float>(Now().timeScale); }
// Negative scales become 0, so game time can stop but not be set to run backwards.
void Time::SetTimeScale(float scale) { Engine::Current().Clock().timeScale = scale < 0 ? 0.0 : scale; }
uint64_t Time::FrameCount() { return Now().frameCount; }

}  // namespace runtime
