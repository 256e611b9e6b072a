// A HUD number that counts from the value on screen to a stored value over a duration, in game time.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"
#include "runtime/ui/label.h"

namespace game {

class UICountUpLabel : public runtime::Component {
 public:
  int32_t Shown() const { return shownAmount_; }

 protected:
  // The value the count ends at, read from the save record by each counter.
  virtual int32_t StoredAmount() const = 0;

  void Start() override { Show(StoredAmount()); }
  // A duration of 0 shows the stored value in this frame.
  void CountToStored(float duration);
  // Counts in game time, so a count started during a pause waits for the game to resume.
  runtime::Routine CountToTarget(int32_t targetAmount, float duration);
  void Show(int32_t amount);

  runtime::Handle<runtime::Label> text_;

 private:
  int32_t shownAmount_ = 0;
  runtime::RoutineHandle animationCoroutine_;
};

}  // namespace game
