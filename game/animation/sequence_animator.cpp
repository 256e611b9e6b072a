// The shared chain of both sequence animators: start, hand-over, stop and reset, and the pose it comes back to.
#include "game/animation/sequence_animator.h"

#include <string>

// The animators' headers opt their flags into the bit operators; the chain is built for exactly these two.
#include "game/animation/rect_transform_sequence_animator.h"
#include "game/animation/transform_sequence_animator.h"
#include "game/core/accessibility_settings.h"
#include "game/diagnostics/debug.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/tween/tweens.h"

namespace game {

template <class EntryType>
bool SequenceAnimator<EntryType>::AnimateOnPause() const {
  return runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateWhilePaused);
}

template <class EntryType>
EntryType* SequenceAnimator<EntryType>::Entry(int32_t index) const {
  if (index < 0 || index >= EntryCount()) return nullptr;
  return _animatorSequence[static_cast<size_t>(index)].Get();
}

template <class EntryType>
void SequenceAnimator<EntryType>::Awake() {
  const runtime::Transform& transform = Object().GetTransform();
  _sourcePosition = PosePosition();
  _sourceRotation = {0, 0, runtime::Tweens::NormalizedDegrees(transform.LocalRotation())};
  _sourceScale = transform.LocalScale();
}

template <class EntryType>
void SequenceAnimator<EntryType>::Start() {
  if (runtime::HasFlag(_configurationFlags, AnimationFlags::AnimateOnStart)) StartAnimation();
}

template <class EntryType>
void SequenceAnimator<EntryType>::OnDisable() {
  // Its routine dies with the switch-off; left marked as running, the chain would refuse every later start.
  if (_animating) StopAnimation();
}

template <class EntryType>
void SequenceAnimator<EntryType>::StartAnimation() {
  // Reduced motion keeps the object at rest; the options start it again when motion comes back.
  if (_animating || _animatorSequence.empty() || AccessibilitySettings::ReducedMotion()) return;
  // From the recorded pose, so a stop part-way through a pulse does not become the next pulse's rest.
  RestorePose();
  _animating = true;
  everStarted_ = true;
  Play(0, true);
}

template <class EntryType>
void SequenceAnimator<EntryType>::Play(int32_t index, bool isFirst) {
  _animatorIndex = index;
  EntryType* entry = Entry(index);
  if (entry == nullptr) return;
  _animationCoroutine = StartRoutine(PlayEntry(*entry, isFirst));
}

template <class EntryType>
void SequenceAnimator<EntryType>::NextAnimation() {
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

template <class EntryType>
void SequenceAnimator<EntryType>::StopAnimation() {
  if (!everStarted_) return;
  StopRoutine(_animationCoroutine);
  if (EntryType* entry = Entry(_animatorIndex)) entry->KillSequence();
  _animating = false;
}

template <class EntryType>
void SequenceAnimator<EntryType>::ResetAnimation() {
  if (_animating) StopAnimation();
  _animatorIndex = 0;
  RestorePose();
}

template <class EntryType>
void SequenceAnimator<EntryType>::RestorePose() {
  for (auto& entry : _animatorSequence) {
    if (entry) entry->KillSequence();
  }
  runtime::Transform& transform = Object().GetTransform();
  SetPosePosition(_sourcePosition);
  transform.SetLocalScale(_sourceScale);
  transform.SetLocalRotation(_sourceRotation.z);
}

template <class EntryType>
void SequenceAnimator<EntryType>::LogUnknownKind(const char* owner, int32_t type) {
  Debug::LogError(std::string(owner) + ": unassigned reference - no sequence kind for animator type " +
                  std::to_string(type));
}

template class SequenceAnimator<RectTransformSequence>;
template class SequenceAnimator<TransformSequence>;

}  // namespace game
