// Plays a designer-made chain of small animations on a UI rectangle, one entry after another, optionally looping:
// pulses, punches, bounces, spins, size changes and moves along way-points.
//
// The pose's position is the rectangle's anchored position. Switching the object on resets the chain and, with
// AnimateOnStart, starts it; the first entry of a start waits its start delay, later passes do not.
#pragma once

#include <cstdint>

#include "game/animation/rect_transform_sequence.h"
#include "game/animation/sequence_animator.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/flags.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class RectTransform;
}  // namespace runtime

namespace game {

extern template class SequenceAnimator<RectTransformSequence>;

class RectTransformSequenceAnimator : public SequenceAnimator<RectTransformSequence> {
 public:
  FAIRWAY_ENUM(AnimatorTypes, Position_Anchored = 0, Rotation_Pulse = 1, Rotation_Full = 2, Scale_Single = 3,
               Scale_Double = 4, Scale_Punch = 5, Size_Delta = 6);

  static void Describe(runtime::TypeBuilder<RectTransformSequenceAnimator>& type);

  // Appends an entry of that kind with its defaults; an unknown kind is logged and appends nothing.
  void AddAnimatorToSequence(AnimatorTypes type);
  // A chain that starts by itself plays again from its first entry: a panel's entrance each time it shows.
  void Replay();

  runtime::RectTransform* GetRectTransform() const { return rectTransform_.Get(); }

 protected:
  void Awake() override;
  void OnEnable() override;

  runtime::Vec3 PosePosition() const override;
  void SetPosePosition(runtime::Vec3 position) override;
  runtime::Routine PlayEntry(RectTransformSequence& entry, bool isFirst) override;

 private:
  runtime::Handle<runtime::RectTransform> rectTransform_;
};

}  // namespace game

FAIRWAY_FLAGS(game::RectTransformSequenceAnimator::AnimationFlags);
