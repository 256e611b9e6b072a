// What a tween animates: captures its start when it starts, then applies eased progress.
#pragma once

#include <functional>

#include "runtime/core/object_handle.h"

namespace runtime {

struct TweenDriver {
  // Called once, when the tween first plays (after its delay): reads the start value.
  std::function<void()> begin;
  // eased: the ease applied to the progress; linear: the raw progress (punch and shake run on it).
  std::function<void(float eased, float linear)> apply;
  // The object the value lives on: the tween dies with it. Empty for free-standing values.
  ObjectHandle owner;
};

}  // namespace runtime
