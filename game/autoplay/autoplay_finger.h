// The bot's one finger on the screen: it presses joystick 0 and drags it, or taps a button, through the same raw
// touch events a real finger makes, so every joystick, button and tutorial rule applies to it.
#pragma once

#include <cstdint>
#include <functional>

#include "runtime/core/math_types.h"
#include "runtime/input/input.h"

namespace game {

class AutoplayFinger {
 public:
  using TouchSink = std::function<void(runtime::InputSystem::RawEvent)>;

  // Where the touches go; without one they go straight into the input system. A host passes its own input
  // door here, so a recording holds the bot's touches like any other.
  void SetTouchSink(TouchSink sink) { sink_ = std::move(sink); }

  // Deflects joystick 0 by `axis` (length at most 1): the first call lands the finger on the rest point, later
  // calls drag it. Nothing happens while there is no joystick on screen.
  void Steer(runtime::Vec2 axis);
  // Lifts the finger if it is down.
  void Lift();
  // Down at the point now, up at the next Lift (a tap as short as the caller makes it); screen pixels, origin
  // bottom-left.
  void Tap(runtime::Vec2 point);
  bool IsDown() const { return down_; }

 private:
  void Push(runtime::InputSystem::RawKind kind, runtime::Vec2 point);

  TouchSink sink_;
  bool down_ = false;
  runtime::Vec2 position_;
};

}  // namespace game
