// Plays a designer-made chain of small animations on a UI rectangle, one entry after another, optionally looping:
// pulses, punches, bounces, spins, size changes and moves along way-points.
//
// A start always begins from the pose recorded at creation, so stopping and starting again never ratchets a scale or
// a rotation. Switching the object off stops the chain; switching it on resets it and, with AnimateOnStart, starts it.
#pragma once

#include <cstdint>
#include <vector>

#include "game/animation/rect_transform_sequence.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/kinded.h"
#include "runtime/core/math_types.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class RectTransform;
}  // namespace runtime

namespace game {

class RectTransformSequenceAnimator : public runtime::Component {
 public:
  FAIRWAY_ENUM(AnimationFlags, None = 0, RepeatAnimation = 1, AnimateOnStart = 2, AnimateWhilePaused = 4);
  FAIRWAY_ENUM(AnimatorTypes, Position_Anchored = 0, Rotation_Pulse = 1, Rotation_Full = 2, Scale_Single = 3,
               Scale_Double = 4, Scale_Punch = 5, Size_Delta = 6);

  static void Describe(runtime::TypeBuilder<RectTransformSequenceAnimator>& type);

  void StartAnimation();
  void StopAnimation();
  void ResetAnimation();
  // Called by an entry when it is done: the next entry, the first again when repeating, or the end.
  void NextAnimation();
  // Appends an entry of that kind with its defaults; an unknown kind is logged and appends nothing.
  void AddAnimatorToSequence(AnimatorTypes type);
  // A chain that starts by itself plays again from its first entry: a panel's entrance each time it shows.
  void Replay();

  runtime::RectTransform* GetRectTransform() const { return rectTransform_.Get(); }
  bool AnimateOnPause() const;
  bool Animating() const { return _animating; }
  int32_t AnimatorIndex() const { return _animatorIndex; }
  int32_t EntryCount() const { return static_cast<int32_t>(_animatorSequence.size()); }
  RectTransformSequence* Entry(int32_t index) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void RestorePose();
  void Play(int32_t index, bool isFirst);

  AnimationFlags _configurationFlags = AnimationFlags::None;
  std::vector<runtime::Kinded<RectTransformSequence>> _animatorSequence;
  int32_t _animatorIndex = 0;
  runtime::Vec3 _sourcePosition;
  runtime::Vec3 _sourceRotation;
  runtime::Vec3 _sourceScale{1, 1, 1};
  bool _animating = false;
  runtime::RoutineHandle _animationCoroutine;
  runtime::Handle<runtime::RectTransform> rectTransform_;
  bool everStarted_ = false;
};

}  // namespace game

FAIRWAY_FLAGS(game::RectTransformSequenceAnimator::AnimationFlags);
