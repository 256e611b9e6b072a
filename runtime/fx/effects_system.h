// Steps every live particle effect once a frame, on game time, after the per-frame callbacks.
#pragma once

#include "runtime/core/engine.h"
#include "runtime/core/slot_list.h"

namespace runtime {

class ParticleSystem;

class EffectsSystem : public System {
 public:
  // The current engine's effects system, or null when none is installed.
  static EffectsSystem* Current();

  void OnTweens() override;

  void Add(ParticleSystem& effect);
  void Remove(ParticleSystem& effect);
  size_t Count() const { return effects_.Size(); }

 private:
  SlotList<ParticleSystem> effects_;
};

}  // namespace runtime
