// Steps every live particle effect once a frame, on game time, after the per-frame callbacks.
#pragma once

#include <cstdint>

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
  // A seed for an effect that names none. Counted per engine, so two runs with one seed in one process (a test
  // that compares them, a replay after a recording) give every effect the same seed.
  uint32_t NextSeed() { return ++seedsGiven_ * 2654435761u; }

 private:
  SlotList<ParticleSystem> effects_;
  uint32_t seedsGiven_ = 0;
};

}  // namespace runtime
