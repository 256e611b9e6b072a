// The pool front's single instance and its family-wide returns.
#include "game/pool/pool_controller.h"

namespace game {

void PoolController::Describe(runtime::TypeBuilder<PoolController>& type) {
  type.Property("DefaultReturns", &PoolController::DefaultReturns)
      .Property("ObjectReturns", &PoolController::ObjectReturns)
      .Property("EffectReturns", &PoolController::EffectReturns)
      .Operation("ReturnAllDefaultPooledObjects", &PoolController::ReturnAllDefaultPooledObjects)
      .Operation("ReturnAllPooledObjects", &PoolController::ReturnAllPooledObjects)
      .Operation("ReturnAllPooledParticleSystems", &PoolController::ReturnAllPooledParticleSystems)
      .Operation("ReturnEverything", &PoolController::ReturnEverything);
}

void PoolController::Awake() { ClaimInstance(this); }

void PoolController::OnDestroy() { ReleaseInstance(this); }

void PoolController::ReturnAllDefaultPooledObjects() { ++defaultReturns_; }

void PoolController::ReturnAllPooledObjects() { ++objectReturns_; }

void PoolController::ReturnAllPooledParticleSystems() { ++effectReturns_; }

void PoolController::ReturnEverything() {
  ReturnAllDefaultPooledObjects();
  ReturnAllPooledObjects();
  ReturnAllPooledParticleSystems();
}

FAIRWAY_REGISTER_COMPONENT(PoolController);

}  // namespace game
