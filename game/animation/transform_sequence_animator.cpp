// The world object's chain: start, hand-over, stop and reset, and the pose it comes back to.
#include "game/animation/transform_sequence_animator.h"

#include <cmath>

#include "game/animation/transform_punch_scale_sequence.h"
#include "game/animation/transform_single_scale_sequence.h"
#include "game/animation/transform_world_position_sequence.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"

namespace game {

namespace {
float Normalized(float degrees) {
  const float turned = std::fmod(degrees, 360.0f);
  return turned < 0 ? turned + 360.0f : turned;
}
}  // namespace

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

bool TransformSequenceAnimator::AnimateOnPause() const {
  return runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateWhilePaused);
}

void TransformSequenceAnimator::Awake() {
  const runtime::Transform& transform = Object().GetTransform();
  _sourcePosition = transform.Position();
  _sourceRotation = {0, 0, Normalized(transform.LocalRotation())};
  _sourceScale = transform.LocalScale();
}

void TransformSequenceAnimator::Start() {
  if (runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart)) StartAnimation();
}

void TransformSequenceAnimator::OnDisable() {
  // Its routine dies with the switch-off; left marked as running, the chain would refuse every later start.
  if (_animating) StopAnimation();
}

void TransformSequenceAnimator::StartAnimation() {
  if (_animating || _animatorSequence.empty()) return;
  RestorePose();
  _animating = true;
  everStarted_ = true;
  Play(0);
}

void TransformSequenceAnimator::Play(int32_t index) {
  _animatorIndex = index;
  TransformSequence* entry = _animatorSequence[static_cast<size_t>(index)].Get();
  if (entry == nullptr) return;
  entry->Setup(*this);
  _animationCoroutine = StartRoutine(entry->Animation());
}

void TransformSequenceAnimator::NextAnimation() {
  if (!_animating) return;
  int32_t next = _animatorIndex + 1;
  if (next >= EntryCount()) {
    if (!runtime::HasFlag(_configurationFlags, AnimationFlags::RepeatAnimation)) {
      StopAnimation();
      return;
    }
    next = 0;
  }
  Play(next);
}

void TransformSequenceAnimator::StopAnimation() {
  if (!everStarted_) return;
  StopRoutine(_animationCoroutine);
  if (_animatorIndex >= 0 && _animatorIndex < EntryCount()) {
    if (TransformSequence* entry = _animatorSequence[static_cast<size_t>(_animatorIndex)].Get()) entry->KillSequence();
  }
  _animating = false;
}

void TransformSequenceAnimator::ResetAnimation() {
  if (_animating) StopAnimation();
  _animatorIndex = 0;
  RestorePose();
}

void TransformSequenceAnimator::RestorePose() {
  for (auto& entry : _animatorSequence) {
    if (entry) entry->KillSequence();
  }
  runtime::Transform& transform = Object().GetTransform();
  transform.SetPosition(_sourcePosition);
  transform.SetLocalScale(_sourceScale);
  transform.SetLocalRotation(_sourceRotation.z);
}

void TransformSequenceAnimator::AddAnimatorToSequence(AnimatorTypes type) {
  switch (type) {
    case AnimatorTypes::Position_World:
      _animatorSequence.emplace_back(TransformWorldPositionSequence{});
      return;
    case AnimatorTypes::Scale_Punch:
      _animatorSequence.emplace_back(TransformPunchScaleSequence{});
      return;
    case AnimatorTypes::Scale_Single:
      _animatorSequence.emplace_back(TransformSingleScaleSequence{});
      return;
  }
  Debug::LogError("TransformSequenceAnimator: unassigned reference - no sequence kind for animator type " +
                  std::to_string(static_cast<int32_t>(type)));
}

FAIRWAY_REGISTER_COMPONENT(TransformSequenceAnimator);

}  // namespace game
