// The example of docs/hello.md: a scene object that turns about z at a steady rate and can be told to turn back.
#pragma once

#include "runtime/core/component.h"
#include "runtime/core/type_builder_fwd.h"

namespace game::testing {

class Spinner : public runtime::Component {
 public:
  // Only the per-frame list: a component pays for no phase it does not ask for.
  Spinner() { UsePhases(PhaseFlags::Update); }
  static void Describe(runtime::TypeBuilder<Spinner>& type);

  // Turns the other way at the same rate; bound by name from scripts, scene events and buttons.
  void Reverse();

 protected:
  void Update() override;

 private:
  float _degreesPerSecond = 90;
};

}  // namespace game::testing
