// The effects' frame step, tolerant of effects enabled or disabled while it runs.
#include "runtime/fx/effects_system.h"

#include "runtime/core/time.h"
#include "runtime/fx/particle_system.h"

namespace runtime {

EffectsSystem* EffectsSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<EffectsSystem>() : nullptr;
}

void EffectsSystem::Add(ParticleSystem& effect) {
  if (effect.slot_ >= 0) return;
  effect.slot_ = static_cast<int32_t>(effects_.size());
  effects_.push_back(&effect);
}

void EffectsSystem::Remove(ParticleSystem& effect) {
  if (effect.slot_ < 0) return;
  effects_[effect.slot_] = nullptr;
  effect.slot_ = -1;
  holes_ = true;
}

void EffectsSystem::OnTweens() {
  const int64_t micros = Engine::Current().Clock().deltaMicros;
  const size_t count = effects_.size();
  for (size_t i = 0; i < count; ++i) {
    if (ParticleSystem* effect = effects_[i]) effect->SimulateMicros(micros);
  }
  if (!holes_) return;
  holes_ = false;
  size_t kept = 0;
  for (ParticleSystem* effect : effects_) {
    if (effect == nullptr) continue;
    effect->slot_ = static_cast<int32_t>(kept);
    effects_[kept++] = effect;
  }
  effects_.resize(kept);
}

}  // namespace runtime
