// The probe entity of the spawner scenes, registered once for the whole suite.
#include "runtime/core/type_builder.h"
#include "tests/game/spawner_fixture.h"

namespace game::testing {

void SpawnProbe::Describe(runtime::TypeBuilder<SpawnProbe>& type) { type.Base<PooledObject>(); }

FAIRWAY_REGISTER_COMPONENT(SpawnProbe);

}  // namespace game::testing
