// Breaking a bush and the coin it drops.
#include "game/entities/bush.h"

#include "game/audio/audio_controller.h"
#include "game/core/world_controller.h"
#include "game/pool/pool_controller.h"
#include "game/util/random_extension.h"
#include "runtime/core/game_object.h"
#include "runtime/core/transform.h"
#include "runtime/core/type_builder.h"

namespace game {
namespace {

// A roll at or below this leaves the bush without coins: 0.20 drops nothing, 0.60 goes on to drop
// them.
constexpr float kNoCoinChance = 0.35f;

}  // namespace

void Bush::Describe(runtime::TypeBuilder<Bush>& type) {
  type.Base<PooledObject>()
      .Field("_centerPoint", &Bush::_centerPoint)
      .Field("_indicatorGameObject", &Bush::_indicatorGameObject)
      .Field("_coinCount", &Bush::_coinCount)
      .Range(0, 100)
      .Operation("Destroy", &Bush::Destroy);
}

// Sets the indicator afresh at each enabling, so a reused bush does not keep the state of its last
// placement. With no world the indicator stays as it was.
void Bush::OnEnable() {
  WorldController* world = WorldController::Instance();
  if (world == nullptr) return;
  if (runtime::GameObject* indicator = _indicatorGameObject.Get()) indicator->SetActive(world->GameTutorial());
}

void Bush::Destroy() {
  if (!IsActiveAndEnabled()) return;
  // Runs before the bush is handed back, because the coins are placed from its current position.
  DropCoin();
  WorldController* world = WorldController::Instance();
  if (world != nullptr) world->RemoveBush();
  if (AudioController* audio = AudioController::Instance()) {
    audio->PlaySoundEffect(AudioController::SoundEffectType::Bush);
  }
  const runtime::GameObject* center = _centerPoint.Get();
  const runtime::Vec3 at = (center != nullptr ? *center : Object()).GetTransform().Position();
  PoolController* pool = PoolController::Instance();
  if (pool == nullptr) return;
  pool->PlayParticleSystemAtLocation(PoolController::EffectType::BushDestroy, at);
  // Comes last: the effect's position is already copied, and nothing below touches the bush again.
  pool->ReturnPooledObject(_objectType, &Object());
}

void Bush::DropCoin() {
  WorldController* world = WorldController::Instance();
  PoolController* pool = PoolController::Instance();
  if (world == nullptr || pool == nullptr) return;
  const float noCoinChance = world->GameTutorial() ? 0 : kNoCoinChance;
  // The first test skips the roll in the tutorial. Without it, a roll of exactly 0 would satisfy 0
  // <= 0 and withhold the guaranteed coin.
  if (noCoinChance > 0 && Random::Value() <= noCoinChance) return;
  const runtime::GameObject* center = _centerPoint.Get();
  const runtime::Vec3 at = (center != nullptr ? *center : Object()).GetTransform().Position();
  // Each coin pops out its own way.
  for (int32_t i = 0; i < _coinCount; ++i) {
    runtime::GameObject* coin = pool->GetPooledObject(ObjectType::Coin);
    if (coin == nullptr) return;
    coin->SetParent(world->ItemContainer());
    // Placed before it is activated, so whatever the coin starts on being enabled begins at the
    // bush.
    coin->GetTransform().SetPosition(at);
    coin->SetActive(true);
  }
}

FAIRWAY_REGISTER_COMPONENT(Bush);

}  // namespace game
