// The UI rectangle's chain: start, hand-over, stop and reset, and the pose it comes back to.
#include "game/animation/rect_transform_sequence_animator.h"

#include <cmath>

#include "game/animation/rect_transform_anchored_position_sequence.h"
#include "game/animation/rect_transform_double_scale_sequence.h"
#include "game/animation/rect_transform_full_rotation_sequence.h"
#include "game/animation/rect_transform_pulse_rotation_sequence.h"
#include "game/animation/rect_transform_punch_scale_sequence.h"
#include "game/animation/rect_transform_single_scale_sequence.h"
#include "game/animation/rect_transform_size_delta_sequence.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/tween/tweens.h"
#include "runtime/ui/rect_transform.h"

namespace game {

namespace {
float Normalized(float degrees) {
  const float turned = std::fmod(degrees, 360.0f);
  return turned < 0 ? turned + 360.0f : turned;
}
}  // namespace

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

bool RectTransformSequenceAnimator::AnimateOnPause() const {
  return runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateWhilePaused);
}

RectTransformSequence* RectTransformSequenceAnimator::Entry(int32_t index) const {
  if (index < 0 || index >= EntryCount()) return nullptr;
  return _animatorSequence[static_cast<size_t>(index)].Get();
}

void RectTransformSequenceAnimator::Awake() {
  rectTransform_ = runtime::Handle<runtime::RectTransform>(Object().GetComponent<runtime::RectTransform>());
  const runtime::Transform& transform = Object().GetTransform();
  const runtime::RectTransform* rect = rectTransform_.Get();
  const runtime::Vec2 anchored = rect != nullptr ? rect->AnchoredPosition() : runtime::Vec2{};
  _sourcePosition = {anchored.x, anchored.y, 0};
  _sourceRotation = {0, 0, Normalized(transform.LocalRotation())};
  _sourceScale = transform.LocalScale();
}

void RectTransformSequenceAnimator::OnEnable() {
  ResetAnimation();
  if (runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart)) StartAnimation();
}

void RectTransformSequenceAnimator::Start() {
  if (runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart)) StartAnimation();
}

void RectTransformSequenceAnimator::OnDisable() {
  // The routine dies with the switch-off; the chain must know it stopped.
  if (_animating) StopAnimation();
}

void RectTransformSequenceAnimator::StartAnimation() {
  if (_animating || _animatorSequence.empty()) return;
  // From the recorded pose, so a stop part-way through a pulse does not become the next pulse's rest.
  RestorePose();
  _animating = true;
  everStarted_ = true;
  Play(0, true);
}

void RectTransformSequenceAnimator::Play(int32_t index, bool isFirst) {
  _animatorIndex = index;
  RectTransformSequence* entry = Entry(index);
  if (entry == nullptr) return;
  entry->Setup(*this);
  _animationCoroutine = StartRoutine(entry->Animation(isFirst));
}

void RectTransformSequenceAnimator::NextAnimation() {
  if (!_animating) return;
  int32_t next = _animatorIndex + 1;
  if (next >= EntryCount()) {
    if (!runtime::HasFlag(_configurationFlags, AnimationFlags::RepeatAnimation)) {
      StopAnimation();
      return;
    }
    next = 0;
  }
  Play(next, false);
}

void RectTransformSequenceAnimator::StopAnimation() {
  if (!everStarted_) return;
  StopRoutine(_animationCoroutine);
  if (RectTransformSequence* entry = Entry(_animatorIndex)) entry->KillSequence();
  _animating = false;
}

void RectTransformSequenceAnimator::ResetAnimation() {
  if (_animating) StopAnimation();
  _animatorIndex = 0;
  RestorePose();
}

void RectTransformSequenceAnimator::Replay() {
  if (!runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart) || !IsActiveAndEnabled()) return;
  ResetAnimation();
  StartAnimation();
}

void RectTransformSequenceAnimator::RestorePose() {
  for (auto& entry : _animatorSequence) {
    if (entry) entry->KillSequence();
  }
  runtime::Transform& transform = Object().GetTransform();
  if (runtime::RectTransform* rect = rectTransform_.Get())
    rect->SetAnchoredPosition({_sourcePosition.x, _sourcePosition.y});
  transform.SetLocalScale(_sourceScale);
  transform.SetLocalRotation(_sourceRotation.z);
}

void RectTransformSequenceAnimator::AddAnimatorToSequence(AnimatorTypes type) {
  switch (type) {
    case AnimatorTypes::Position_Anchored:
      _animatorSequence.emplace_back(RectTransformAnchoredPositionSequence{});
      return;
    case AnimatorTypes::Rotation_Pulse:
      _animatorSequence.emplace_back(RectTransformPulseRotationSequence{});
      return;
    case AnimatorTypes::Rotation_Full:
      _animatorSequence.emplace_back(RectTransformFullRotationSequence{});
      return;
    case AnimatorTypes::Scale_Single:
      _animatorSequence.emplace_back(RectTransformSingleScaleSequence{});
      return;
    case AnimatorTypes::Scale_Double:
      _animatorSequence.emplace_back(RectTransformDoubleScaleSequence{});
      return;
    case AnimatorTypes::Scale_Punch:
      _animatorSequence.emplace_back(RectTransformPunchScaleSequence{});
      return;
    case AnimatorTypes::Size_Delta:
      _animatorSequence.emplace_back(RectTransformSizeDeltaSequence{});
      return;
  }
  Debug::LogError("RectTransformSequenceAnimator: unassigned reference - no sequence kind for animator type " +
                  std::to_string(static_cast<int32_t>(type)));
}

FAIRWAY_REGISTER_COMPONENT(RectTransformSequenceAnimator);

}  // namespace game
