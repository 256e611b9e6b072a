// The UI rectangle's chain: what it exposes, its kinds, and its anchored position as the pose's position.
#include "game/animation/rect_transform_sequence_animator.h"

#include "game/animation/rect_transform_anchored_position_sequence.h"
#include "game/animation/rect_transform_double_scale_sequence.h"
#include "game/animation/rect_transform_full_rotation_sequence.h"
#include "game/animation/rect_transform_pulse_rotation_sequence.h"
#include "game/animation/rect_transform_punch_scale_sequence.h"
#include "game/animation/rect_transform_single_scale_sequence.h"
#include "game/animation/rect_transform_size_delta_sequence.h"
#include "runtime/core/game_object.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/rect_transform.h"

namespace game {

// Adapts the shared chain to a UI rectangle. Awake finds the rectangle and lets the base record
// the rest pose through PosePosition; each start or reset writes that pose back through
// SetPosePosition. While the chain runs, the base asks PlayEntry for the routine of the current
// entry, and the entry calls NextAnimation when its waits are over.
void RectTransformSequenceAnimator::Describe(runtime::TypeBuilder<RectTransformSequenceAnimator>& type) {
  type.Field("_configurationFlags", &RectTransformSequenceAnimator::_configurationFlags)
      .Field("_animatorSequence", &RectTransformSequenceAnimator::_animatorSequence)
      .Property("AnimatorIndex", &RectTransformSequenceAnimator::AnimatorIndex)
      .Property("Animating", &RectTransformSequenceAnimator::Animating)
      .Property("AnimateOnPause", &RectTransformSequenceAnimator::AnimateOnPause)
      .Operation("StartAnimation", &RectTransformSequenceAnimator::StartAnimation)
      .Operation("StopAnimation", &RectTransformSequenceAnimator::StopAnimation)
      .Operation("ResetAnimation", &RectTransformSequenceAnimator::ResetAnimation)
      .Operation("AddAnimatorToSequence", &RectTransformSequenceAnimator::AddAnimatorToSequence);
}

void RectTransformSequenceAnimator::Awake() {
  // Must come before the base Awake, which reads PosePosition: with the handle still empty, the
  // rest position would be recorded as (0, 0).
  rectTransform_ = runtime::Handle<runtime::RectTransform>(Object().GetComponent<runtime::RectTransform>());
  SequenceAnimator::Awake();
}

void RectTransformSequenceAnimator::OnEnable() {
  ResetAnimation();
  // The base Start tests this flag too, but StartAnimation returns at once while the chain is
  // running, so the two do not start it twice.
  if (runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart)) StartAnimation();
}

void RectTransformSequenceAnimator::Replay() {
  if (!runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart) || !IsActiveAndEnabled()) return;
  // Stops a running chain first; otherwise StartAnimation would refuse and the entrance would
  // carry on from where it was.
  ResetAnimation();
  StartAnimation();
}

runtime::Vec3 RectTransformSequenceAnimator::PosePosition() const {
  const runtime::RectTransform* rect = rectTransform_.Get();
  const runtime::Vec2 anchored = rect != nullptr ? rect->AnchoredPosition() : runtime::Vec2{};
  return {anchored.x, anchored.y, 0};
}

void RectTransformSequenceAnimator::SetPosePosition(runtime::Vec3 position) {
  if (runtime::RectTransform* rect = rectTransform_.Get()) rect->SetAnchoredPosition({position.x, position.y});
}

runtime::Routine RectTransformSequenceAnimator::PlayEntry(RectTransformSequence& entry, bool isFirst) {
  // Done on every pass, so an entry records its starting value as the entry before it left it, not
  // as it was at Awake.
  entry.Setup(*this);
  return entry.Animation(isFirst);
}

void RectTransformSequenceAnimator::AddAnimatorToSequence(AnimatorTypes type) {
  // The list order is the mapping: Scale_Punch is 5 and picks the type at index 5, counted from 0.
  // AppendKind checks the count and the enum values at compile time, but two swapped types would
  // still build and append the wrong kind.
  AppendKind<RectTransformAnchoredPositionSequence, RectTransformPulseRotationSequence,
             RectTransformFullRotationSequence, RectTransformSingleScaleSequence, RectTransformDoubleScaleSequence,
             RectTransformPunchScaleSequence, RectTransformSizeDeltaSequence>(type, "RectTransformSequenceAnimator");
}

FAIRWAY_REGISTER_COMPONENT(RectTransformSequenceAnimator);

}  // namespace game
