// What a tween animates: captures its start when it starts, then applies eased progress.
#pragma once

#include <vector>

#include "runtime/core/inline_function.h"
#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"

namespace runtime {

// What a tween keeps between its start and its steps. It lives in the tween's row of the system's table, and rows
// are reused, so starting a tween, even a shake with its list of jumps, allocates nothing once the table has grown.
struct TweenState {
  float start[4] = {};       // the value read at the start: a float, Vec2, Vec3 or Color
  float delta = 0;           // a rotation's degrees to travel
  std::vector<Vec3> points;  // a shake's offsets at even steps; the last one is zero
};

struct TweenDriver {
  // Called once, when the tween first plays (after its delay): reads the start value.
  InlineFunction<void(TweenState&)> begin;
  // eased: the ease applied to the progress; linear: the raw progress (punch and shake run on it).
  InlineFunction<void(TweenState&, float eased, float linear)> apply;
  // The object the value lives on: the tween dies with it. Empty for free-standing values.
  ObjectHandle owner;
};

}  // namespace runtime
