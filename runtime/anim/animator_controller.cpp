// How the animator data asset reads from JSON.
#include "runtime/anim/animator_controller.h"

namespace runtime {

// Ties the JSON keys of an animator asset to struct members and works out a clip's length. The
// records nest: a controller holds parameters, states and any-state transitions, a state holds its
// clip and its own transitions, a clip its events, and a transition its conditions. A Min call
// bounds the field named just before it, so the order within these chains matters.
void AnimationEventData::Describe(RecordBuilder<AnimationEventData>& record) {
  record.Field("time", &AnimationEventData::time).Min(0).Field("name", &AnimationEventData::name);
}

void AnimationClipData::Describe(RecordBuilder<AnimationClipData>& record) {
  record.Field("frames", &AnimationClipData::frames)
      .Field("frameRate", &AnimationClipData::frameRate)
      .Min(0)
      .Field("loop", &AnimationClipData::loop)
      .Field("events", &AnimationClipData::events);
}

float AnimationClipData::Length() const {
  // Min(0) lets a frame rate of 0 through, so it is caught here before the division; written as a
  // negated test, it catches NaN too.
  if (frames.empty() || !(frameRate > 0)) return 0;
  // Eight frames at 12 per second last about 0.67 seconds.
  return static_cast<float>(frames.size()) / frameRate;
}

void AnimatorConditionData::Describe(RecordBuilder<AnimatorConditionData>& record) {
  record.Field("parameter", &AnimatorConditionData::parameter).Field("value", &AnimatorConditionData::value);
}

// The target is the name of a state, not an index, so renaming a state means changing the
// transitions that lead to it.
void AnimatorTransitionData::Describe(RecordBuilder<AnimatorTransitionData>& record) {
  record.Field("to", &AnimatorTransitionData::to)
      .Field("conditions", &AnimatorTransitionData::conditions)
      .Field("hasExitTime", &AnimatorTransitionData::hasExitTime)
      .Field("exitTime", &AnimatorTransitionData::exitTime)
      .Min(0)
      .Field("canTransitionToSelf", &AnimatorTransitionData::canTransitionToSelf);
}

void AnimatorStateData::Describe(RecordBuilder<AnimatorStateData>& record) {
  record.Field("name", &AnimatorStateData::name)
      .Field("clip", &AnimatorStateData::clip)
      .Field("speed", &AnimatorStateData::speed)
      .Min(0)
      .Field("transitions", &AnimatorStateData::transitions);
}

// The JSON key is "default", a reserved word in C++, hence the different member name.
void AnimatorParameterData::Describe(RecordBuilder<AnimatorParameterData>& record) {
  record.Field("name", &AnimatorParameterData::name)
      .Field("kind", &AnimatorParameterData::kind)
      .Field("default", &AnimatorParameterData::defaultValue);
}

void AnimatorController::Describe(RecordBuilder<AnimatorController>& record) {
  record.Field("parameters", &AnimatorController::parameters)
      .Field("states", &AnimatorController::states)
      .Field("defaultState", &AnimatorController::defaultState)
      .Field("anyStateTransitions", &AnimatorController::anyStateTransitions);
}

}  // namespace runtime
