// The pause screen; for now the switch the world's entry transitions turn off and on.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder.h"

namespace game {

class UIPause : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<UIPause>& type);

  // The pause screen cannot open while a state's entry is animating.
  void SetPause(bool enabled) { _pauseEnabled = enabled; }
  bool PauseEnabled() const { return _pauseEnabled; }

 private:
  bool _pauseEnabled = true;
};

}  // namespace game
