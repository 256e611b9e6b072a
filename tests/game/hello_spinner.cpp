// The example component of docs/hello.md: its one table of scene fields and operations, and its frame step.
#include "tests/game/hello_spinner.h"

#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"

namespace game::testing {

void Spinner::Describe(runtime::TypeBuilder<Spinner>& type) {
  type.Field("_degreesPerSecond", &Spinner::_degreesPerSecond)
      .Range(-720, 720)  // a scene value outside this is a load error
      .Operation("Reverse", &Spinner::Reverse);
}

void Spinner::Reverse() { _degreesPerSecond = -_degreesPerSecond; }

void Spinner::Update() {
  runtime::Transform& transform = GetTransform();
  transform.SetLocalRotation(transform.LocalRotation() + _degreesPerSecond * runtime::Time::DeltaTime());
}

FAIRWAY_REGISTER_COMPONENT(Spinner);

}  // namespace game::testing
