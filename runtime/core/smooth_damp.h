// A critically damped spring towards a target: the one easing that both the scroll view's elastic edges and the
// audio listener's follow use.
#pragma once

namespace runtime {

// Moves `current` towards `target` over about `smoothTime` seconds, never past it; `velocity` carries the
// spring's state between calls. A step of zero time leaves the value and a finite velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

}  // namespace runtime
