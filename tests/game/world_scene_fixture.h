// The real game scene with a round under way, and helpers to put the world's objects where a test needs them.
#pragma once

#include <string>

#include "game/core/game_controller.h"
#include "game/core/save_game_controller.h"
#include "game/entities/golf_ball.h"
#include "game/spawner/spawn_controller.h"
#include "runtime/fx/particle_system.h"
#include "runtime/physics/rigidbody_2d.h"
#include "tests/game/golfer_scene_fixture.h"

namespace game::testing {

class WorldScene : public GolferScene {
 protected:
  using ObjectType = PoolController::ObjectType;

  // The round as the golfer's tests start it, with a pattern spawner's live ball count to watch even while the
  // scene has no spawner of its own.
  void StartRound(const Replacements& replacements = {}, bool populated = false) {
    GolferScene::StartRound(replacements, populated);
    if (SpawnController::Instance() == nullptr) {
      host_->GetEngine().CreateObject("SpawnController")->AddComponent<SpawnController>();
    }
  }

  // Takes one object of the pool and places it, as the world's spawns do; null when the pool is empty.
  runtime::GameObject* Place(ObjectType type, runtime::Vec2 at) {
    runtime::GameObject* object = PoolController::Instance()->GetPooledObject(type);
    if (object == nullptr) return nullptr;
    WorldController* world = WorldController::Instance();
    const bool enemy = type == ObjectType::Goose || type == ObjectType::Crocodile || type == ObjectType::Egg;
    object->SetParent(enemy ? world->EnemyContainer() : world->ItemContainer());
    object->GetTransform().SetPosition({at.x, at.y, 0});
    object->SetActive(true);
    return object;
  }
  // The same pooled object taken again, as the pool would hand it out once it comes round.
  void PlaceAgain(runtime::GameObject& object, runtime::Vec2 at) {
    object.SetParent(WorldController::Instance()->ItemContainer());
    object.GetTransform().SetPosition({at.x, at.y, 0});
    object.SetActive(true);
  }
  template <class T>
  T* PlaceAs(ObjectType type, runtime::Vec2 at) {
    runtime::GameObject* object = Place(type, at);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  // A ball as the pattern spawner places one: in its live count.
  GolfBall* PlaceCountedBall(runtime::Vec2 at) {
    GolfBall* ball = PlaceAs<GolfBall>(ObjectType::GolfBall, at);
    SpawnController* spawner = SpawnController::Instance();
    spawner->SetSpawnedGolfBallCount(spawner->SpawnedGolfBallCount() + 1);
    return ball;
  }
  // A resting ball that stays where it is put.
  GolfBall* PlaceRestingBall(runtime::Vec2 at) {
    GolfBall* ball = PlaceCountedBall(at);
    ball->StopAllRoutines();
    ball->Object().GetComponent<runtime::Rigidbody2D>()->SetVelocity({});
    return ball;
  }
  int32_t SpawnedBalls() const { return SpawnController::Instance()->SpawnedGolfBallCount(); }
  int32_t Score() const { return SaveGameController::Instance()->SaveGameData().Score; }
  int32_t Coins() const { return SaveGameController::Instance()->SaveGameData().Coin; }
  void MoveGolfer(runtime::Vec2 to) {
    Player().Object().GetTransform().SetPosition({to.x, to.y, 0});
    Player().Object().GetComponent<runtime::Rigidbody2D>()->SetVelocity({});
  }
  // Playing effects of the kind, to see whether a hit showed one.
  int PlayingEffects(PoolController::EffectType type) const {
    int playing = 0;
    for (runtime::ParticleSystem* effect : PoolController::Instance()->PooledEffects(type)) {
      playing += effect != nullptr && effect->IsPlaying() ? 1 : 0;
    }
    return playing;
  }
  static Replacements StillEnemies() {
    return {{"\"_movementSpeed\": 1.5", "\"_movementSpeed\": 0"}, {"\"_walkSpeed\": 1.5", "\"_walkSpeed\": 0"}};
  }
};

}  // namespace game::testing
