// The pattern spawner's front; for now the live ball count and the start score of a round.
#pragma once

#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder_fwd.h"

namespace game {

class SpawnController : public runtime::Component, public runtime::Singleton<SpawnController> {
 public:
  static void Describe(runtime::TypeBuilder<SpawnController>& type);

  // Balls the spawner placed that are still in play; it caps the spawner and may dip below 0 until a round starts.
  // It lives on the instance, so a second engine (another test in the same process) starts from 0.
  int32_t SpawnedGolfBallCount() const { return spawnedGolfBallCount_; }
  void SetSpawnedGolfBallCount(int32_t count) { spawnedGolfBallCount_ = count; }

  // A round can start at a chosen difficulty: the designer's start score is added as the round begins.
  void SetManualScore();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t _currentScore = 0;
  int32_t spawnedGolfBallCount_ = 0;
};

}  // namespace game
