// The effects' frame step, tolerant of effects enabled or disabled while it runs.
#include "runtime/fx/effects_system.h"

#include "runtime/core/time.h"
#include "runtime/fx/particle_system.h"

namespace runtime {

EffectsSystem* EffectsSystem::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine != nullptr ? engine->GetSystem<EffectsSystem>() : nullptr;
}

void EffectsSystem::Add(ParticleSystem& effect) { effects_.Add(effect); }

void EffectsSystem::Remove(ParticleSystem& effect) { effects_.Vacate(effect); }

void EffectsSystem::OnTweens() {
  const int64_t micros = Engine::Current().Clock().deltaMicros;
  const size_t count = effects_.Size();
  for (size_t i = 0; i < count; ++i) {
    if (ParticleSystem* effect = effects_[i]) effect->SimulateMicros(micros);
  }
  effects_.Compact();
}

}  // namespace runtime
