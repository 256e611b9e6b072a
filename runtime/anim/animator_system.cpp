// The animators' frame step, tolerant of animators that come and go while it runs.
#include "runtime/anim/animator_system.h"

#include <algorithm>

#include "runtime/anim/animator.h"
#include "runtime/core/time.h"

namespace runtime {

AnimatorSystem* AnimatorSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<AnimatorSystem>() : nullptr;
}

void AnimatorSystem::Add(Animator& animator) {
  if (animator.slot_ >= 0) return;
  animator.slot_ = static_cast<int32_t>(animators_.size());
  animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  if (animator.slot_ < 0) return;
  animators_[animator.slot_] = nullptr;
  animator.slot_ = -1;
  holes_ = true;
}

void AnimatorSystem::OnTweens() {
  const TimeState& clock = Engine::Current().Clock();
  const int64_t scaled = clock.deltaMicros;
  const int64_t unscaled = clock.unscaledDeltaMicros;
  // An event may enable more animators: they start with the next frame.
  const size_t count = animators_.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator == nullptr) continue;
    animator->TickMicros(animator->GetUpdateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
  }
  if (!holes_) return;
  holes_ = false;
  size_t kept = 0;
  for (Animator* animator : animators_) {
    if (animator == nullptr) continue;
    animator->slot_ = static_cast<int32_t>(kept);
    animators_[kept++] = animator;
  }
  animators_.resize(kept);
}

}  // namespace runtime
