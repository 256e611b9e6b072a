// The spring-damper step behind camera following.
#include "game/camera/smooth_damp.h"

namespace game {
namespace {

float Dot(runtime::Vec3 a, runtime::Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

runtime::Vec3 SmoothDamp::Step(runtime::Vec3 current, runtime::Vec3 target, runtime::Vec3& velocity,
                               float smoothTime, float deltaTime) {
  if (smoothTime <= 0) {
    velocity = {};
    return target;
  }
  if (deltaTime <= 0) return current;
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A close polynomial fit of exp(-x) that stays stable for large steps.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const runtime::Vec3 change = current - target;
  const runtime::Vec3 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  runtime::Vec3 output = target + (change + temp) * decay;
  // Never past the target: a step that would cross it lands on it and stops.
  if (Dot(target - current, output - target) > 0) {
    output = target;
    velocity = {};
  }
  return output;
}

}  // namespace game
