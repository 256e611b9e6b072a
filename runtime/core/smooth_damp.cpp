// The damped spring's step, a cubic stand-in for the exponential decay that is exact enough at frame rates.
#include "runtime/core/smooth_damp.h"

#include <algorithm>

namespace runtime {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  if ((target - current > 0.0f) == (result > target)) {
    // It would overshoot: stop on the target. With no time passed there is no speed to speak of.
    result = target;
    velocity = deltaTime > 0 ? (result - target) / deltaTime : 0.0f;
  }
  return result;
}

}  // namespace runtime
