// The bot's judgement in a round: from what it sees, the joystick deflection for this frame. It lines the golfer
// up behind a resting ball on the ball's line to a flag and walks slowly into it so the next swing drives the
// ball there, picks up coins and items near its way, breaks bushes when there is no ball, and steps away from
// geese, eggs and crocodiles (sideways out of a dash).
#pragma once

#include <cstdint>

#include "game/autoplay/autoplay_field.h"
#include "runtime/core/math_types.h"

namespace game {

class AutoplayPilot {
 public:
  // Play is the real bot; Circles only walks round and round, the yardstick the real one must beat; StandStill
  // never touches the joystick, the idle golfer a round must still defeat.
  enum class Style : int32_t { Play, Circles, StandStill };

  explicit AutoplayPilot(Style style = Style::Play) : style_(style) {}

  // This frame's deflection (length at most 1, zero to stand still). `roundSeconds` is the game time played in
  // the round so far.
  runtime::Vec2 Steer(const AutoplayField& field, float roundSeconds);
  // Forgets the ball it was lining up, for a new round.
  void Reset();

  Style CurrentStyle() const { return style_; }
  bool HasTarget() const { return hasTarget_; }
  runtime::Vec2 TargetBall() const { return targetBall_; }
  runtime::Vec2 TargetFlag() const { return targetFlag_; }
  // Standing behind the target ball on its line and walking into it.
  bool LinedUp() const { return linedUp_; }

 private:
  // The golfer's position that puts the swing's start behind the ball on its line to the flag.
  static runtime::Vec2 StandPoint(const AutoplayField& field, runtime::Vec2 ball, runtime::Vec2 flag);
  static runtime::Vec2 SwingOffset(const AutoplayField& field, runtime::Vec2 direction);
  // Whether a swing while walking along `move` could meet the ball.
  static bool SwingWouldHit(const AutoplayField& field, runtime::Vec2 ball, runtime::Vec2 move);
  // The move, or the nearest turn of it (or standing still) that cannot send the ball off its line.
  static runtime::Vec2 AvoidSwingingAt(const AutoplayField& field, runtime::Vec2 ball, runtime::Vec2 move);
  void KeepOrChooseTarget(const AutoplayField& field);
  runtime::Vec2 TowardsTarget(const AutoplayField& field);
  static runtime::Vec2 AwayFromThreats(const AutoplayField& field, float& danger);

  Style style_;
  bool hasTarget_ = false;
  bool linedUp_ = false;
  runtime::Vec2 targetBall_;
  runtime::Vec2 targetFlag_;
};

}  // namespace game
