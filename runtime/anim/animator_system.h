// Ticks every live animator once a frame, after the per-frame callbacks.
#pragma once

#include "runtime/core/engine.h"
#include "runtime/core/slot_list.h"

namespace runtime {

class Animator;

class AnimatorSystem : public System {
 public:
  // The current engine's animator system, or null when none is installed.
  static AnimatorSystem* Current();

  void OnTweens() override;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t Count() const { return animators_.Size(); }

 private:
  SlotList<Animator> animators_;
};

}  // namespace runtime
