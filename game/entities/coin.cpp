// The coin's pop-out arc and its pickup.
#include "game/entities/coin.h"

#include <cmath>

#include "game/audio/audio_controller.h"
#include "game/core/game_controller.h"
#include "game/core/world_controller.h"
#include "game/pool/pool_controller.h"
#include "game/tutorial/ui_tutorial.h"
#include "game/ui/coin_container.h"
#include "game/ui/ui_coin_flight.h"
#include "game/ui/ui_controller.h"
#include "game/util/random_extension.h"
#include "game/util/vector2_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"
#include "runtime/physics/collider_2d.h"
#include "runtime/physics/rigidbody_2d.h"

namespace game {
namespace {

// Runs a coin from its pop to its pickup. Enabling it starts a routine that throws it upwards
// under gravity, waits for the spawn duration and then brings it to rest. Touching the player pays
// the coin if a game is being played, plays the effects, reports to the tutorial if one is
// running, and returns the coin to the pool. Disabling it stops the routine and clears the body,
// so a reused coin does not keep the old motion.
constexpr float kPopImpulse = 4;
constexpr float kRadiansPerDegree = 0.01745329f;

}  // namespace

void Coin::Describe(runtime::TypeBuilder<Coin>& type) {
  type.Base<PooledObject>()
      .Field("_spawnDuration", &Coin::_spawnDuration)
      .Min(0)
      .Field("_indicatorGameObject", &Coin::_indicatorGameObject)
      .Property("IsPopping", &Coin::IsPopping);
}

void Coin::Awake() { _rigidbody2D = Object().GetComponent<runtime::Rigidbody2D>(); }

void Coin::OnEnable() {
  WorldController* world = WorldController::Instance();
  // Without a world the pop does not start either.
  if (world == nullptr) return;
  if (runtime::GameObject* indicator = _indicatorGameObject.Get()) indicator->SetActive(world->GameTutorial());
  // OnDisable needs this handle to stop the pop, and IsPopping reads it.
  popRoutine_ = StartRoutine(SpawnRoutine());
}

void Coin::OnDisable() {
  StopRoutine(popRoutine_);
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) {
    // A coin taken in mid-air never reaches the end of SpawnRoutine, so gravity and speed are
    // cleared here as well.
    body->SetGravityScale(0);
    body->SetVelocity({});
  }
}

runtime::Routine Coin::SpawnRoutine() {
  // Up and to either side, 60 to 120 degrees, twice as steep as wide.
  const float angle = static_cast<float>(Random::Range(6, 13) * 10) * kRadiansPerDegree;
  // Doubling the sine steepens the throw: 60 degrees gives (0.5, 1.73), which points about 74
  // degrees up.
  const runtime::Vec2 direction = Vector2Extension::DirectionOrZero({std::cos(angle), 2 * std::sin(angle)});
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) {
    // A pooled coin may still carry its last flight; the pop starts from rest.
    body->SetVelocity({});
    // Gravity is on just for the pop; it bends the flight into an arc and is switched off again
    // after the wait.
    body->SetGravityScale(1);
    body->AddForce(direction * kPopImpulse, runtime::Rigidbody2D::ForceMode::Impulse);
  }
  co_await runtime::WaitSeconds{_spawnDuration};
  // The handle is asked again after the wait, so no body pointer is held across it.
  if (runtime::Rigidbody2D* body = _rigidbody2D.Get()) {
    body->SetGravityScale(0);
    body->SetVelocity({});
  }
}

void Coin::FlyToPurse() {
  UIController* ui = UIController::Instance();
  game::CoinContainer* purse = ui != nullptr ? ui->CoinContainer() : nullptr;
  // A missing link anywhere in this chain only loses the flying icon; the coin itself has been
  // paid before this call.
  if (UICoinFlight* flight = purse != nullptr ? purse->CoinFlight() : nullptr) {
    flight->FlyCoinFrom(GetTransform().Position());
  }
}

void Coin::OnTriggerEnter2D(runtime::Collider2D& other) {
  // A disabled coin cannot be collected, which keeps a further contact from paying again once the
  // coin is out of play.
  if (!IsActiveAndEnabled() || !other.Object().CompareTag("Player")) return;
  WorldController* world = WorldController::Instance();
  // Payment and the flight depend on a running game; the sound, the particles and the return to
  // the pool below do not.
  if (world != nullptr && world->GamePlaying()) {
    if (GameController* game = GameController::Instance()) game->AddCoin(1, 0);
    FlyToPurse();
  }
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::CoinCollected);
  }
  PoolController* pool = PoolController::Instance();
  if (pool != nullptr) {
    pool->PlayParticleSystemAtLocation(PoolController::EffectType::CoinPickup, GetTransform().Position());
  }
  if (world != nullptr && world->GameTutorial()) {
    UIController* ui = UIController::Instance();
    if (UITutorial* tutorial = ui != nullptr ? ui->GetUITutorial() : nullptr)
      tutorial->AddToCheckpointCondition("Coin");
  }
  // The return comes last because the steps above still read the coin's position.
  if (pool != nullptr) pool->ReturnPooledObject(_objectType, &Object());
}

FAIRWAY_REGISTER_COMPONENT(Coin);

}  // namespace game
