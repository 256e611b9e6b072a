// Making tweens: transforms (move, scale, rotate, punch, shake), free values, sequences and kills.
//
// Every tween made for an object's transform is keyed by that transform (&object.GetTransform()) for
// KillTarget, and dies with the object.
#pragma once

#include <functional>

#include "runtime/core/math_types.h"
#include "runtime/core/object_handle.h"
#include "runtime/tween/tween.h"

namespace runtime {

class GameObject;

class Tweens {
 public:
  static Tween Move(GameObject& object, Vec3 to, float duration);
  static Tween MoveLocal(GameObject& object, Vec3 to, float duration);
  static Tween Scale(GameObject& object, Vec3 to, float duration);
  static Tween Rotate(GameObject& object, float toDegrees, float duration,
                      Tween::RotateMode mode = Tween::RotateMode::Fast);
  static Tween RotateLocal(GameObject& object, float toDegrees, float duration,
                           Tween::RotateMode mode = Tween::RotateMode::Fast);

  // Swings out by `punch` and back, `vibrato` times, ending exactly where it started. Elasticity 0..1: how far
  // past the start it swings back (0 never passes it).
  static Tween PunchPosition(GameObject& object, Vec3 punch, float duration, int32_t vibrato = 10,
                             float elasticity = 1);
  static Tween PunchScale(GameObject& object, Vec3 punch, float duration, int32_t vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(GameObject& object, float punchDegrees, float duration, int32_t vibrato = 10,
                             float elasticity = 1);
  // Jumps about the start `vibrato` times a second, each jump turned up to `randomness` degrees from the
  // reverse of the last; fading out shrinks the jumps to nothing. Ends exactly at the start.
  static Tween ShakePosition(GameObject& object, float duration, Vec3 strength, int32_t vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
  static Tween ShakeScale(GameObject& object, float duration, Vec3 strength, int32_t vibrato = 10,
                          float randomness = 90, bool fadeOut = true);
  static Tween ShakeRotation(GameObject& object, float duration, float strengthDegrees, int32_t vibrato = 10,
                             float randomness = 90, bool fadeOut = true);

  // Any value through a getter and setter; `owner` (may be empty) ties its life to an object.
  static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                  ObjectHandle owner = {}, const void* target = nullptr);
  static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration,
                  ObjectHandle owner = {}, const void* target = nullptr);
  static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                  ObjectHandle owner = {}, const void* target = nullptr);
  static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration,
                  ObjectHandle owner = {}, const void* target = nullptr);
  // Punch and shake of any 3-vector, for callers with their own value (anchored positions).
  static Tween Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration,
                     int32_t vibrato, float elasticity, ObjectHandle owner, const void* target);
  static Tween Shake(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength, float duration,
                     int32_t vibrato, float randomness, bool fadeOut, ObjectHandle owner, const void* target);
  // Nothing but time: a delay with callbacks.
  static Tween Delay(float seconds);

  static Sequence NewSequence();
  static int32_t KillTarget(const void* target, bool complete = false);

  // Degrees to travel from one angle to another: the shortest way, or the whole difference.
  static float RotationDelta(float from, float to, Tween::RotateMode mode);
  // The same angle within one turn, in [0, 360).
  static float NormalizedDegrees(float degrees);
};

}  // namespace runtime
