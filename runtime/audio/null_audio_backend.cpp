// Advancing the mixer's voices without a device.
#include "runtime/audio/null_audio_backend.h"

#include "runtime/audio/audio_mixer.h"

namespace runtime {

NullAudioBackend::NullAudioBackend(AudioMixer& mixer, ClockKind clock)
    : mixer_(mixer), clock_(clock), realOrigin_(std::chrono::steady_clock::now()) {}

void NullAudioBackend::Pump(int64_t unscaledTimeMicros) {
  int64_t now = unscaledTimeMicros;
  if (clock_ == ClockKind::Real) {
    now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - realOrigin_).count();
  }
  if (!started_) {
    // The clock starts where the backend first sees it: sounds played before then begin at this point.
    started_ = true;
    originMicros_ = now;
  }
  const int64_t elapsed = now - originMicros_;
  if (elapsed <= 0) return;
  // Whole microseconds times the rate fit in 64 bits for centuries of play.
  const int64_t target = elapsed * mixer_.SampleRate() / 1000000;
  if (target > framesDone_) {
    mixer_.Advance(target - framesDone_);
    framesDone_ = target;
  }
}

}  // namespace runtime
