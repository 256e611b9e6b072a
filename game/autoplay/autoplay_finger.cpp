// Raw touch events into the input system, read at the next frame's input phase.
#include "game/autoplay/autoplay_finger.h"

#include "game/player/corvane_joystick.h"
#include "game/player/input_controller.h"

namespace game {
namespace {

using Kind = runtime::InputSystem::RawKind;

// Not 0, so a script's or a test's own finger 0 never merges with the bot's.
constexpr int32_t kFingerId = 7;

}  // namespace

void AutoplayFinger::Push(runtime::InputSystem::RawKind kind, runtime::Vec2 point) {
  runtime::InputSystem::RawEvent event;
  event.kind = kind;
  event.id = kFingerId;
  event.position = point;
  if (sink_) {
    sink_(std::move(event));
  } else if (runtime::InputSystem* input = runtime::InputSystem::Current()) {
    input->Push(std::move(event));
  }
}

void AutoplayFinger::Steer(runtime::Vec2 axis) {
  InputController* controller = InputController::Instance();
  CorvaneJoystick* joystick = controller != nullptr ? controller->Joystick(0) : nullptr;
  if (joystick == nullptr || joystick->Configuration() == nullptr) return;
  const float length = axis.Length();
  if (length > 1) axis = axis / length;
  const runtime::Vec2 rest = joystick->RestPoint();
  const runtime::Vec2 target = rest + axis * joystick->KnobMovementRadiusInPixels();
  if (!down_) {
    // A finger lands on the joystick first; the drag comes a frame later, as it would by hand.
    position_ = rest;
    Push(Kind::TouchDown, position_);
    down_ = true;
    return;
  }
  if (target.x == position_.x && target.y == position_.y) return;
  position_ = target;
  Push(Kind::TouchMove, position_);
}

void AutoplayFinger::Lift() {
  if (!down_) return;
  Push(Kind::TouchUp, position_);
  down_ = false;
}

void AutoplayFinger::Tap(runtime::Vec2 point) {
  Lift();
  position_ = point;
  Push(Kind::TouchDown, position_);
  down_ = true;
}

}  // namespace game
