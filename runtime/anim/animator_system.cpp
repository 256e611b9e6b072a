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

void AnimatorSystem::Add(Animator& animator) { animators_.Add(animator); }

void AnimatorSystem::Remove(Animator& animator) { animators_.Vacate(animator); }

void AnimatorSystem::OnTweens() {
  const TimeState& clock = Engine::Current().Clock();
  const int64_t scaled = clock.deltaMicros;
  const int64_t unscaled = clock.unscaledDeltaMicros;
  // An event may enable more animators: they start with the next frame.
  const size_t count = animators_.Size();
  for (size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator == nullptr) continue;
    animator->TickMicros(animator->GetUpdateMode() == Animator::UpdateMode::UnscaledTime ? unscaled : scaled);
  }
  animators_.Compact();
}

}  // namespace runtime
