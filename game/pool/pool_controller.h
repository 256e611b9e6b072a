// The object pool's front; for now the family-wide returns the game states ask for, counted.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"

namespace game {

class PoolController : public runtime::Component, public runtime::Singleton<PoolController> {
 public:
  static void Describe(runtime::TypeBuilder<PoolController>& type);

  void ReturnAllDefaultPooledObjects();
  void ReturnAllPooledObjects();
  void ReturnAllPooledParticleSystems();
  void ReturnEverything();

  // How often each family was cleared; the pools themselves come with the pool work.
  int32_t DefaultReturns() const { return defaultReturns_; }
  int32_t ObjectReturns() const { return objectReturns_; }
  int32_t EffectReturns() const { return effectReturns_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t defaultReturns_ = 0;
  int32_t objectReturns_ = 0;
  int32_t effectReturns_ = 0;
};

}  // namespace game
