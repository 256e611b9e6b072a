// Plays a designer-made chain of small animations on a world object, one entry after another, optionally looping:
// punches, pulses and moves along way-points. Each entry waits its start delay on every pass.
//
// A start always begins from the pose recorded at creation. Switching the object off stops the chain, so a later
// start is not refused.
#pragma once

#include <cstdint>
#include <vector>

#include "game/animation/transform_sequence.h"
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/kinded.h"
#include "runtime/core/math_types.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class TransformSequenceAnimator : public runtime::Component {
 public:
  FAIRWAY_ENUM(AnimationFlags, None = 0, RepeatAnimation = 1, AnimateOnStart = 2, AnimateWhilePaused = 4);
  FAIRWAY_ENUM(AnimatorTypes, Position_World = 0, Scale_Punch = 1, Scale_Single = 2);

  static void Describe(runtime::TypeBuilder<TransformSequenceAnimator>& type);

  void StartAnimation();
  void StopAnimation();
  void ResetAnimation();
  void NextAnimation();
  void AddAnimatorToSequence(AnimatorTypes type);

  bool AnimateOnPause() const;
  bool Animating() const { return _animating; }
  int32_t AnimatorIndex() const { return _animatorIndex; }
  int32_t EntryCount() const { return static_cast<int32_t>(_animatorSequence.size()); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  void RestorePose();
  void Play(int32_t index);

  AnimationFlags _configurationFlags = AnimationFlags::None;
  std::vector<runtime::Kinded<TransformSequence>> _animatorSequence;
  int32_t _animatorIndex = 0;
  runtime::Vec3 _sourcePosition;
  runtime::Vec3 _sourceRotation;
  runtime::Vec3 _sourceScale{1, 1, 1};
  bool _animating = false;
  runtime::RoutineHandle _animationCoroutine;
  bool everStarted_ = false;
};

}  // namespace game

FAIRWAY_FLAGS(game::TransformSequenceAnimator::AnimationFlags);
