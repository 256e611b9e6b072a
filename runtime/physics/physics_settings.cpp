// Applies the scene's physics settings, naming each bad layer pair and skipping it.
#include "runtime/physics/physics_settings.h"

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/physics_system.h"

namespace runtime {

// Carries the scene's gravity, solver iterations and layer pairs to the current physics system
// each time the component is enabled or Apply is called. Apply rebuilds the collision matrix from
// scratch, so applying again leaves nothing over from an earlier list. A bad pair is logged and
// skipped while the others still take effect.
FAIRWAY_REGISTER_COMPONENT(PhysicsSettings);

void PhysicsSettings::Describe(TypeBuilder<PhysicsSettings>& type) {
  type.Field("gravity", &PhysicsSettings::gravity_)
      .Field("velocityIterations", &PhysicsSettings::velocityIterations_)
      .Field("positionIterations", &PhysicsSettings::positionIterations_)
      .Field("ignoredLayerPairs", &PhysicsSettings::ignoredLayerPairs_)
      .Operation("Apply", &PhysicsSettings::Apply);
}

void PhysicsSettings::OnEnable() { Apply(); }

void PhysicsSettings::Apply() {
  PhysicsSystem* system = PhysicsSystem::Current();
  if (system == nullptr) {
    Log::Warning(fmt::format("PhysicsSettings on \"{}\": no physics system is installed", Object().Path()));
    return;
  }
  system->SetGravity(gravity_);
  system->SetIterations(velocityIterations_, positionIterations_);
  // Must come before the loop: the reset makes all layers collide again and would undo pairs
  // already switched off.
  system->ResetCollisionMatrix();
  const Engine& engine = Engine::Current();
  for (size_t i = 0; i < ignoredLayerPairs_.size(); ++i) {
    const auto& pair = ignoredLayerPairs_[i];
    if (pair.size() != 2) {
      Log::Error(fmt::format("PhysicsSettings on \"{}\": ignoredLayerPairs[{}] must name two layers; skipped",
                             Object().Path(), i));
      continue;
    }
    int32_t layers[2] = {};
    bool known = true;
    // Goes on to the second name even when the first is bad, so one run logs both mistakes of a
    // pair.
    for (size_t side = 0; side < 2; ++side) {
      layers[side] = engine.LayerIndex(pair[side]);
      if (layers[side] < 0 || layers[side] >= PhysicsSystem::kMaxLayers) {
        Log::Error(fmt::format("PhysicsSettings on \"{}\": ignoredLayerPairs[{}] names \"{}\", which is {}; skipped",
                               Object().Path(), i, pair[side],
                               layers[side] < 0 ? "no layer of the scene" : "beyond the 16 physics layers"));
        known = false;
      }
    }
    if (known) system->SetLayerCollision(layers[0], layers[1], false);
  }
}

}  // namespace runtime
