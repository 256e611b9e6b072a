// Plays a designer-made chain of small animations on a world object, one entry after another, optionally looping:
// punches, pulses and moves along way-points.
//
// The pose's position is the object's world position. Each entry waits its start delay on every pass.
#pragma once

#include "game/animation/sequence_animator.h"
#include "game/animation/transform_sequence.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

extern template class SequenceAnimator<TransformSequence>;

class TransformSequenceAnimator : public SequenceAnimator<TransformSequence> {
 public:
  FAIRWAY_ENUM(AnimatorTypes, Position_World = 0, Scale_Punch = 1, Scale_Single = 2);

  static void Describe(runtime::TypeBuilder<TransformSequenceAnimator>& type);

  void AddAnimatorToSequence(AnimatorTypes type);

 protected:
  runtime::Vec3 PosePosition() const override;
  void SetPosePosition(runtime::Vec3 position) override;
  runtime::Routine PlayEntry(TransformSequence& entry, bool isFirst) override;
};

}  // namespace game

FAIRWAY_FLAGS(game::TransformSequenceAnimator::AnimationFlags);
