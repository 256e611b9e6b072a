// The world object's chain: what it exposes, its kinds, and its world position as the pose's position.
#include "game/animation/transform_sequence_animator.h"

#include "game/animation/transform_punch_scale_sequence.h"
#include "game/animation/transform_single_scale_sequence.h"
#include "game/animation/transform_world_position_sequence.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"

namespace game {

// Adapts the shared chain to an object in the world. The base records and restores the rest pose
// through PosePosition and SetPosePosition, and gets each entry's routine from PlayEntry. Entries
// report back through NextAnimation, which moves on, loops or stops.
void TransformSequenceAnimator::Describe(runtime::TypeBuilder<TransformSequenceAnimator>& type) {
  type.Field("_configurationFlags", &TransformSequenceAnimator::_configurationFlags)
      .Field("_animatorSequence", &TransformSequenceAnimator::_animatorSequence)
      .Property("AnimatorIndex", &TransformSequenceAnimator::AnimatorIndex)
      .Property("Animating", &TransformSequenceAnimator::Animating)
      .Property("AnimateOnPause", &TransformSequenceAnimator::AnimateOnPause)
      .Operation("StartAnimation", &TransformSequenceAnimator::StartAnimation)
      .Operation("StopAnimation", &TransformSequenceAnimator::StopAnimation)
      .Operation("ResetAnimation", &TransformSequenceAnimator::ResetAnimation)
      .Operation("AddAnimatorToSequence", &TransformSequenceAnimator::AddAnimatorToSequence);
}

runtime::Vec3 TransformSequenceAnimator::PosePosition() const { return Object().GetTransform().Position(); }

// Works in world space, so if a parent has moved since the pose was recorded, a start still puts
// the object back at the old world position.
void TransformSequenceAnimator::SetPosePosition(runtime::Vec3 position) {
  Object().GetTransform().SetPosition(position);
}

// Every pass waits its start delay, so the first of a start is no different.
runtime::Routine TransformSequenceAnimator::PlayEntry(TransformSequence& entry, bool) {
  // Has to precede the routine's first step, which picks its clock through the animator stored
  // here.
  entry.Setup(*this);
  return entry.Animation();
}

void TransformSequenceAnimator::AddAnimatorToSequence(AnimatorTypes type) {
  // Types are matched by position, so value 1 appends a TransformPunchScaleSequence; a new kind
  // needs its enum value and its type at the same place.
  AppendKind<TransformWorldPositionSequence, TransformPunchScaleSequence, TransformSingleScaleSequence>(
      type, "TransformSequenceAnimator");
}

FAIRWAY_REGISTER_COMPONENT(TransformSequenceAnimator);

}  // namespace game
