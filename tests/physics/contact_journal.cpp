// Registration of the physics tests' contact journal.
#include "tests/physics/physics_fixture.h"

namespace runtime::testing {

FAIRWAY_REGISTER_COMPONENT(ContactJournal);

void ContactJournal::Describe(runtime::TypeBuilder<ContactJournal>& /*type*/) {}

}  // namespace runtime::testing
