// Critically damped smoothing of a point towards a target, the camera's way of following without overshoot.
#pragma once

#include "runtime/core/math_types.h"

namespace game {

class SmoothDamp {
 public:
  // One step of `deltaTime` towards `target` with the running `velocity`; `smoothTime` is about the time it takes
  // to get there. A smoothing time of 0 or less arrives at once; a step of 0 stays where it is.
  static runtime::Vec3 Step(runtime::Vec3 current, runtime::Vec3 target, runtime::Vec3& velocity, float smoothTime,
                            float deltaTime);
};

}  // namespace game
