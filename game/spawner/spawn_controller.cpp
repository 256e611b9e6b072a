// The pattern spawner's single instance and its round-start score.
#include "game/spawner/spawn_controller.h"

#include "game/core/game_controller.h"
#include "runtime/core/type_builder.h"

namespace game {

void SpawnController::Describe(runtime::TypeBuilder<SpawnController>& type) {
  type.Field("_currentScore", &SpawnController::_currentScore)
      .Property("SpawnedGolfBallCount", &SpawnController::SpawnedGolfBallCount)
      .Operation("SetManualScore", &SpawnController::SetManualScore);
}

void SpawnController::Awake() { ClaimInstance(this); }

void SpawnController::OnDestroy() { ReleaseInstance(this); }

void SpawnController::SetManualScore() {
  if (GameController* game = GameController::Instance()) game->AddScore(_currentScore, 0);
}

FAIRWAY_REGISTER_COMPONENT(SpawnController);

}  // namespace game
